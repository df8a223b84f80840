#pragma once
// Sends a boss-scene event on the message broker once the animator's current animation has
// played through.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/task/Task.h"
#include "shell/BossSceneEvent.h"
#include "shell/ChildRef.h"

namespace Pellmora::Boss::Infrastructure {

class AnimatorCompleteEventPublisher : public engine::Clonable<AnimatorCompleteEventPublisher> {
public:
    AnimatorCompleteEventPublisher() = default;
    AnimatorCompleteEventPublisher(const AnimatorCompleteEventPublisher& o);

    ChildRef<engine::Animator> animator;
    Domain::BossSceneEvent eventType = Domain::BossSceneEvent::TimeUpAnimationComplete;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::task::Task<void> PublishWhenComplete();
};

}  // namespace Pellmora::Boss::Infrastructure
