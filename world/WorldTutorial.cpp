/*
 * Starts the world's tutorial steps and keeps the saved next step moving. BeginTutorial looks up a
 * step's binder, shows it over the main canvas and saves the step that follows, which EndTutorial
 * and AddUnMaskImage later read back from the save data.
 */
#include "world/WorldTutorial.h"

#include "data/SaveDataTutorial.h"

namespace Pellmora::World {

void WorldTutorial::PlayTutorial() {
    // Beginning a step moves the next step on, so at most one of these begins.
    for (TutorialId id : {TutorialId::WorldTapToBoss1, TutorialId::WorldTapToTeam1, TutorialId::WorldTapToBoss2,
                          TutorialId::WorldTapToTeam2, TutorialId::WorldTapToBoss3})
        BeginTutorial(id);
}

void WorldTutorial::BeginTutorial(TutorialId id) {
    TutorialBinderPtr binder;
    if (!TutorialBinderExtension::TryGet(&_tutorials, id, binder)) return;
    engine::Canvas* canvas = _mainCanvas.Get();
    // The tutorial is placed one unit nearer to the camera than the main canvas, so it draws in
    // front.
    if (auto* ui = _uiTutorial.Get())
        ui->Begin(binder, canvas, canvas ? canvas->WorldCamera() : nullptr, canvas ? canvas->planeDistance - 1 : 0);
    SaveData::Tutorial::SetNext(GetNextId(id));
}

// Steps form short chains: 700010 leads to 700011 and that to 700020, which has no case and so
// gives None.
TutorialId WorldTutorial::GetNextId(TutorialId id) {
    switch (static_cast<int32_t>(id)) {
        case 700010: return static_cast<TutorialId>(700011);
        case 700011: return static_cast<TutorialId>(700020);
        case 700030: return static_cast<TutorialId>(700040);
        case 700050: return static_cast<TutorialId>(700051);
        case 700051: return static_cast<TutorialId>(700060);
        case 700070: return static_cast<TutorialId>(700080);
        default: return TutorialId::None;
    }
}

void WorldTutorial::EndTutorial() {
    if (auto* ui = _uiTutorial.Get()) ui->EndCurrentAndSetNext(SaveData::Tutorial::NextTutorialId());
}

void WorldTutorial::AddUnMaskImage(int index, engine::Image* image) {
    TutorialBinderPtr binder;
    // The image goes to the step saved as next, not to the one begun last.
    if (TutorialBinderExtension::TryGet(&_tutorials, SaveData::Tutorial::NextTutorialId(), binder))
        binder->SetUnMaskImage(index, image, true);
}

}  // namespace Pellmora::World
