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
    engine::Handle<engine::Animator> watched = animator;
    co_await engine::task::WaitUntil(
        [watched] {
            engine::Animator* an = watched.Get();
            return !an || an->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
        },
        token);
}

void AnimatorCompleteEventTrigger::Hide() { GetObject().SetActive(false); }

}  // namespace Pellmora::Shop::Infrastructure
