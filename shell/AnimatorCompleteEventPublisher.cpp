/*
 * Publishes eventType once after the length of the animator's state has passed. A copy resolves
 * its own animator in Awake, before Start launches the coroutine that reads it.
 */
#include "shell/AnimatorCompleteEventPublisher.h"

#include "engine/core/Object.h"
#include "engine/rx/MessageBroker.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancellationToken.h"

namespace Pellmora::Boss::Infrastructure {

AnimatorCompleteEventPublisher::AnimatorCompleteEventPublisher(const AnimatorCompleteEventPublisher& o)
    : engine::Clonable<AnimatorCompleteEventPublisher>(o), animator(o.animator), eventType(o.eventType) {
    animator.Capture(o.GetObject());
}

void AnimatorCompleteEventPublisher::Awake() { animator.Rebind(GetObject()); }

void AnimatorCompleteEventPublisher::Start() { PublishWhenComplete().Forget(); }

engine::task::Task<void> AnimatorCompleteEventPublisher::PublishWhenComplete() {
    // The token is tied to this component's destruction and goes to both waits, so neither
    // outlives the object.
    auto token = engine::task::GetCancellationTokenOnDestroy(*this);
    co_await engine::task::NextFrame(token);
    // The state's length is read once the animator has had a frame to enter it.
    const float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
    // Without an animator the length is 0, so the event still goes out instead of being withheld.
    co_await engine::task::Delay(length, token);
    engine::rx::MessageBroker::Default().Publish(eventType);
}

}  // namespace Pellmora::Boss::Infrastructure
