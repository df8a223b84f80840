/*
 * Turns an animator's progress through its state into poses, so the clip supplies only the timing.
 * The camera and banner parts read that progress in LateUpdate through one shared helper. The
 * pop-in and the spin need no animator: one starts a tween when enabled, the other adds a turn per
 * frame.
 */
#include "boss/application/BossSceneWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"

namespace Pellmora::Boss::Application {

namespace {
// The clamp holds the end pose when the state's time runs past 1.
float StateTime(const engine::Animator& a) {
    const engine::AnimatorStateInfo s = a.GetCurrentAnimatorStateInfo(0);
    return std::clamp(s.normalizedTime, 0.f, 1.f);
}
}  // namespace

void CameraRail::Pose(float t) {
    const float k = engine::tween::Evaluate(engine::tween::Ease::InOutCubic, std::clamp(t, 0.f, 1.f));
    engine::Transform& tr = GetTransform();
    tr.SetPosition(engine::Vec3::Lerp(fromPosition, toPosition, k));
    tr.LookAt(engine::Vec3::Lerp(fromLookAt, toLookAt, k));
}

void CameraRail::LateUpdate() {
    if (arrived_) return;
    engine::Animator* a = animator.Get();
    // A missing or disabled animator counts as arrival. The end view is written once, and later
    // frames leave the camera alone even if the animator comes back on.
    if (!a || !a->Enabled()) {
        Pose(1);
        arrived_ = true;
        return;
    }
    Pose(StateTime(*a));
}

void BannerPose::LateUpdate() {
    engine::Animator* a = animator.Get();
    if (!a || !a->Enabled()) return;
    const float t = StateTime(*a);
    float scale = 1, alpha = 1;
    // With inUntil 0.15 the alpha is full at t = 0.1, before the scale settles. An inUntil of 0
    // skips this branch, so nothing divides by zero.
    if (t < inUntil) {
        const float k = engine::tween::Evaluate(engine::tween::Ease::OutBack, t / inUntil);
        scale = startScale + (1 - startScale) * k;
        alpha = std::clamp(t / inUntil * 1.5f, 0.f, 1.f);
    } else if (t > outFrom) {
        alpha = std::clamp((1 - t) / (1 - outFrom), 0.f, 1.f);
        scale = 1 + (1 - alpha) * 0.15f;
    }
    GetTransform().SetLocalScale({scale, scale, 1});
    if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
    if (hideAtEnd && t >= 1) GetObject().SetActive(false);
}

void PopIn::OnEnable() {
    engine::Transform& t = GetTransform();
    t.SetLocalScale({0.7f, 0.7f, 1});
    engine::tween::Scale(t, engine::Vec3{1, 1, 1}, seconds).SetEase(engine::tween::Ease::OutBack).SetLink(GetObject());
}

void Spin::Update() {
    engine::Transform& t = GetTransform();
    engine::Vec3 e = t.LocalEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, e.z + degreesPerSecond * engine::Time::DeltaTime()});
}

}  // namespace Pellmora::Boss::Application
