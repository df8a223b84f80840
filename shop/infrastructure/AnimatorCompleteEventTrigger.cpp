#include "shop/infrastructure/AnimatorCompleteEventTrigger.h"

#include <functional>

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
    // this scene. Named, not made inside the co_await expression (GCC 12 destroys such
    // temporaries twice).
    std::function<bool()> done = [this] {
        engine::Animator* an = animator.Get();
        return !an || an->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
    };
    co_await engine::task::WaitUntil(done, token);
}

void AnimatorCompleteEventTrigger::Hide() { GetObject().SetActive(false); }

}  // namespace Pellmora::Shop::Infrastructure
