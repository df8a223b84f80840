#include "art/Pose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace art {

namespace {
const int32_t RunStateId = engine::StringToHash("Run");
const int32_t AttackStateId = engine::StringToHash("Attack");
const int32_t SpellStateId = engine::StringToHash("Spell");
const int32_t DamageStateId = engine::StringToHash("Damage");
const int32_t DieStateId = engine::StringToHash("Die");
const int32_t VictoryStateId = engine::StringToHash("Victory");
}  // namespace

engine::Object* Pose::Body() {
    // Kept between frames (every model on the field moves its body each frame); looked up
    // again once it went or is not this model's body (a copy starts with the original's).
    engine::Object& root = GetObject();
    engine::Object* body = body_.Get();
    if (!body || body->Parent() != &root || body->Name() != "Body") {
        body = root.FindChild("Body");
        body_.Reset(body);
    }
    return body;
}

void Pose::LateUpdate() {
    engine::Object& root = GetObject();
    engine::Object* body = Body();
    auto* animator = root.GetComponent<engine::Animator>();
    if (!body || !animator) return;
    float dt = engine::Engine::Current().Time().deltaTime * animator->speed;
    clock_ += dt;
    engine::AnimatorStateInfo s = animator->GetCurrentAnimatorStateInfo(0);
    float t = s.loop ? s.normalizedTime - std::floor(s.normalizedTime) : std::fmin(1.f, s.normalizedTime);
    const float tau = 2 * engine::math::Pi;
    engine::Vec3 offset{};
    engine::Vec3 tilt{};  // degrees
    if (s.IsName(RunStateId)) {
        offset.y = std::fabs(std::sin(t * tau)) * 0.08f;
        tilt.x = 10;
    } else if (s.IsName(AttackStateId) || s.IsName(SpellStateId)) {
        // Wind up, strike forward at the middle, come back.
        float k = std::sin(t * engine::math::Pi);
        offset.z = (t < 0.4f ? -0.06f * (t / 0.4f) : 0.14f * k);
        tilt.x = t < 0.4f ? -8 * (t / 0.4f) : 14 * k;
    } else if (s.IsName(DamageStateId)) {
        float k = std::sin(t * engine::math::Pi);
        offset.z = -0.1f * k;
        tilt.x = -12 * k;
    } else if (s.IsName(DieStateId)) {
        // Topple backwards, landing around the DieDown moment (60% of the clip).
        float k = std::fmin(1.f, t / 0.6f);
        tilt.x = -85 * k * k;
        offset.y = -0.05f * k;
    } else if (s.IsName(VictoryStateId)) {
        offset.y = std::fabs(std::sin(t * tau * 2)) * 0.15f;
    } else {
        offset.y = (std::sin(clock_ * 2.4f) * 0.5f + 0.5f) * 0.025f;
    }
    body->GetTransform().SetLocalPosition(offset * amount);
    body->GetTransform().SetLocalEulerAngles(tilt * amount);
}

}  // namespace art
