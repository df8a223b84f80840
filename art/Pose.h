#pragma once
// Moves a model's body by the state its animator is in, so that idling, running, striking,
// flinching, falling and cheering read at a glance without skeletons: a bob, a bounce with a
// lean, a lunge, a jolt, a topple timed to the die clip's fall, and hops.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"

namespace art {

class Pose : public engine::Clonable<Pose> {
public:
    float amount = 1;  // 0 turns the motion off

protected:
    void LateUpdate() override;

private:
    engine::Object* Body();
    float clock_ = 0;
    engine::Handle<engine::Object> body_;
};

}  // namespace art
