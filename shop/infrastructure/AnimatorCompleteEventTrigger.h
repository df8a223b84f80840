#pragma once
// Shows an animated object (the treasure chest) and reports when its animator has played the
// current state once to its end.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"

namespace Pellmora::Shop::Infrastructure {

class AnimatorCompleteEventTrigger : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Animator> animator;

    // Activates the object, plays the animator's default state from its start and completes on
    // the first frame its layer 0 has reached the end.
    engine::task::Task<void> ShowAndPlayAsync(engine::task::CancellationToken token);
    void Hide();
};

}  // namespace Pellmora::Shop::Infrastructure
