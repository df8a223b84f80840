#pragma once
// The pull-sword scene's one sequence: set up the pull, teach it on the first launch, wait on
// the start screen, pull, show the sword won and go back to the world.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "pullsword/PullSwordGameManager.h"
#include "pullsword/PullSwordTutorial.h"
#include "pullsword/PullSwordUiManager.h"

namespace Pellmora::PullSword {

class PullSwordScene : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<PullSwordGameManager> _gameManager;
    engine::Handle<PullSwordUiManager> _uiManager;
    engine::Handle<PullSwordTutorial> _tutorial;

    engine::task::Task<void> MainLoop(engine::task::CancellationToken token);

protected:
    void Start() override;
};

}  // namespace Pellmora::PullSword
