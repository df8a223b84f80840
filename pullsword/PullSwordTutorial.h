#pragma once
// The four steps that teach the first pull, each shown over the scene until the next touch.
#include "data/TutorialId.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "engine/ui/Canvas.h"
#include "progression/TutorialBinder.h"
#include "progression/UITutorialBehaviour.h"

namespace Pellmora::PullSword {

class PullSwordTutorial : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<UITutorialBehaviour> _uiTutorial;
    engine::Handle<engine::Canvas> _mainCanvas;
    TutorialBinderList _tutorials;

    // 700001 -> 700002 -> 700003 -> 700004, then the battle's first step.
    engine::task::Task<void> PlayTutorial(engine::task::CancellationToken token);
    // One step, when it has a binder and is the next step; skipped at once otherwise.
    engine::task::Task<void> PlayTutorial(TutorialId tutorialId, TutorialId nextId, engine::task::CancellationToken token);
};

}  // namespace Pellmora::PullSword
