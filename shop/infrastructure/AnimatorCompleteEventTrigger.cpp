#include "shop/infrastructure/AnimatorCompleteEventTrigger.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/task/Awaitables.h"

namespace Pellmora::Shop::Infrastructure {

engine::task::Task<void> AnimatorCompleteEventTrigger::ShowAndPlayAsync(engine::task::CancellationToken token) {
    GetObject().SetActive(true);
    engine::Animator* a = animator.Get();
    if (!a) co_return;
    // A second draw in the same visit opens the chest again from the start.
    if (const auto& c = a->Controller(); c && !c->States().empty())
        a->Play(c->StateHash(c->DefaultStateIndex()), 0, 0);
    // Only `this` is captured: the wait is cancelled with the effect service, which goes with
    // this scene, and a capture with a destructor is not safe in a co_await expression here.
    co_await engine::task::WaitUntil(
        [this] {
            engine::Animator* an = animator.Get();
            return !an || an->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
        },
        token);
}

void AnimatorCompleteEventTrigger::Hide() { GetObject().SetActive(false); }

}  // namespace Pellmora::Shop::Infrastructure
