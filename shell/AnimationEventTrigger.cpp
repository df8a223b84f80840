/*
 * Passes clip events named "OnEvent" on to the stream; an integer outside the enum goes through
 * unchanged.
 */
#include "shell/AnimationEventTrigger.h"

namespace Pellmora::Boss::Infrastructure {

void AnimationEventTrigger::OnAnimationEvent(const engine::AnimationEvent& e) {
    if (e.functionName != "OnEvent") return;
    OnEvent(static_cast<AnimationEventKind>(e.intParameter));
}

}  // namespace Pellmora::Boss::Infrastructure
