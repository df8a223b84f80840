#pragma once
// Turns the "OnEvent" events authored in a model's clips into a stream of event kinds.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/rx/Subject.h"

namespace Pellmora::Boss::Infrastructure {

enum class AnimationEventKind : int32_t { Attack = 0, DieDown = 1, OpeningTextAnimationComplete = 2 };

class AnimationEventTrigger : public engine::Clonable<AnimationEventTrigger>, public engine::AnimationEventReceiver {
public:
    AnimationEventTrigger() = default;
    // A copy gets its own stream: listeners of the original do not hear the copy.
    AnimationEventTrigger(const AnimationEventTrigger& o) : engine::Clonable<AnimationEventTrigger>(o) {}

    // Called by the clips' authored events.
    void OnEvent(AnimationEventKind sceneEvent) { onEventSubject.OnNext(sceneEvent); }
    engine::rx::Observable<AnimationEventKind> OnEventAsObservable() const { return onEventSubject.AsObservable(); }

    void OnAnimationEvent(const engine::AnimationEvent& e) override;

private:
    engine::rx::Subject<AnimationEventKind> onEventSubject;
};

}  // namespace Pellmora::Boss::Infrastructure
