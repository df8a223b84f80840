/*
 * Plays the four pull tutorial steps in order, each waiting for a press and then setting the step
 * that follows it as the next one. A step whose binder is not found is passed over at once,
 * leaving that progress as it was.
 */
#include "pullsword/PullSwordTutorial.h"

#include <functional>

#include "data/SaveDataTutorial.h"
#include "engine/input/Input.h"
#include "engine/task/Awaitables.h"

namespace Pellmora::PullSword {

engine::task::Task<void> PullSwordTutorial::PlayTutorial(engine::task::CancellationToken token) {
    co_await PlayTutorial(TutorialId::SwordPull1, TutorialId::SwordPull2, token);
    co_await PlayTutorial(TutorialId::SwordPull2, TutorialId::SwordPull3, token);
    co_await PlayTutorial(TutorialId::SwordPull3, TutorialId::SwordPull4, token);
    co_await PlayTutorial(TutorialId::SwordPull4, TutorialId::TdWorldEscapingPeople, token);
}

engine::task::Task<void> PullSwordTutorial::PlayTutorial(TutorialId tutorialId, TutorialId nextId,
                                                         engine::task::CancellationToken token) {
    TutorialBinderPtr binder;
    if (!TutorialBinderExtension::TryGet(&_tutorials, tutorialId, binder)) co_return;
    engine::Canvas* canvas = _mainCanvas.Get();
    if (UITutorialBehaviour* ui = _uiTutorial.Get())
        ui->Begin(binder, canvas, canvas ? canvas->WorldCamera() : nullptr, canvas ? canvas->planeDistance - 1 : 0);
    // From the next frame on: the touch that ended the step before must not end this one too.
    co_await engine::task::NextFrame(token);
    // Counts only the start of a press, so a finger that is still held down does not end the step.
    std::function<bool()> tapped = [] { return engine::Input::GetMouseButtonDown(0); };
    co_await engine::task::WaitUntil(tapped, token);
    // The overlay is looked up again because it may have gone during the wait; the progress is set
    // either way.
    if (UITutorialBehaviour* ui = _uiTutorial.Get()) ui->EndCurrentAndSetNext(nextId);
    else SaveData::Tutorial::SetNext(nextId);
}

}  // namespace Pellmora::PullSword
