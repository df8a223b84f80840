#include "art/Pose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace art {

void Pose::LateUpdate() {
    engine::Object& root = GetObject();
    engine::Object* body = root.FindChild("Body");
    auto* animator = root.GetComponent<engine::Animator>();
    if (!body || !animator) return;
    float dt = engine::Engine::Current().Time().deltaTime * animator->speed;
    clock_ += dt;
    engine::AnimatorStateInfo s = animator->GetCurrentAnimatorStateInfo(0);
    float t = s.loop ? s.normalizedTime - std::floor(s.normalizedTime) : std::fmin(1.f, s.normalizedTime);
    const float tau = 2 * engine::math::Pi;
    engine::Vec3 offset{};
    engine::Vec3 tilt{};  // degrees
    if (s.IsName("Run")) {
        offset.y = std::fabs(std::sin(t * tau)) * 0.08f;
        tilt.x = 10;
    } else if (s.IsName("Attack") || s.IsName("Spell")) {
        // Wind up, strike forward at the middle, come back.
        float k = std::sin(t * engine::math::Pi);
        offset.z = (t < 0.4f ? -0.06f * (t / 0.4f) : 0.14f * k);
        tilt.x = t < 0.4f ? -8 * (t / 0.4f) : 14 * k;
    } else if (s.IsName("Damage")) {
        float k = std::sin(t * engine::math::Pi);
        offset.z = -0.1f * k;
        tilt.x = -12 * k;
    } else if (s.IsName("Die")) {
        // Topple backwards, landing around the DieDown moment (60% of the clip).
        float k = std::fmin(1.f, t / 0.6f);
        tilt.x = -85 * k * k;
        offset.y = -0.05f * k;
    } else if (s.IsName("Victory")) {
        offset.y = std::fabs(std::sin(t * tau * 2)) * 0.15f;
    } else {
        offset.y = (std::sin(clock_ * 2.4f) * 0.5f + 0.5f) * 0.025f;
    }
    body->GetTransform().SetLocalPosition(offset * amount);
    body->GetTransform().SetLocalEulerAngles(tilt * amount);
}

}  // namespace art
