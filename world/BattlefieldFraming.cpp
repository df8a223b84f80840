#include "world/BattlefieldFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace Pellmora::World {

namespace {

// The camera's height over the ground and its distance back from nearZ along the field, for a
// pitch and vertical half field of view that show exactly nearZ..farZ from bottom to top.
struct Pose {
    float height = 0;
    float z = 0;
};

Pose PoseFor(float nearZ, float farZ, float pitchDeg, float halfFovDeg) {
    const float lowest = (pitchDeg + halfFovDeg) * engine::math::Deg2Rad;   // the ray to the bottom edge
    const float highest = (pitchDeg - halfFovDeg) * engine::math::Deg2Rad;  // the ray to the top edge
    Pose p;
    p.height = (farZ - nearZ) / (1 / std::tan(highest) - 1 / std::tan(lowest));
    p.z = nearZ - p.height / std::tan(lowest);
    return p;
}

}  // namespace

void BattlefieldFraming::Start() { Apply(); }

void BattlefieldFraming::LateUpdate() {
    const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    if (engine::Screen::SafeArea() != applied_ || screen != appliedScreen_) Apply();
}

void BattlefieldFraming::Apply() {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    const engine::Rect safe = engine::Screen::SafeArea();
    const float w = static_cast<float>(std::max(1, engine::Screen::Width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::Height()));
    applied_ = safe;
    appliedScreen_ = {w, h};

    // The view between the bars, within the safe area.
    const float bottom = std::clamp(safe.y + bottomBarHeight, 0.f, h - 1);
    const float top = std::clamp(safe.y + safe.height - topBarHeight, bottom + 1, h);
    cam->rect = {safe.x / w, bottom / h, std::max(1.f, safe.width) / w, (top - bottom) / h};

    // Fitted along the field first; a view too narrow for the field's width backs off along
    // its own axis until the lanes at widthZ fit across (showing more ground above and below).
    const float aspect = cam->Aspect();
    const float pr = pitch * engine::math::Deg2Rad;
    const engine::Vec3 forward{0, -std::sin(pr), std::cos(pr)};
    const Pose p = PoseFor(nearZ, farZ, pitch, fieldOfView / 2);
    engine::Vec3 position{0, groundY + p.height, p.z};
    const float tanHalf = std::tan(fieldOfView / 2 * engine::math::Deg2Rad);
    const float depth = engine::Vec3::Dot(engine::Vec3{0, groundY, widthZ} - position, forward);
    const float seen = depth * tanHalf * aspect;
    if (seen > 0 && seen < halfWidth) {
        // The width seen at widthZ grows with its depth: back off by what is missing there.
        position = position - forward * (depth * (halfWidth / seen - 1));
    }
    cam->fieldOfView = fieldOfView;
    engine::Transform& t = cam->GetTransform();
    t.SetEulerAngles({pitch, 0, 0});
    t.SetPosition(position);

    if (auto* v = view.Get()) v->UpdateSpawnPosition(*cam);
}

BattlefieldFraming* AddBattlefieldFraming(engine::Camera& camera, TowerDefense::Presentation::TowerDefenseView* view,
                                          float topBarHeight, float bottomBarHeight) {
    // Under the bars, where the battle camera does not draw, the meadow goes on.
    engine::Object* backdrop = engine::Object::Create("BattlefieldBackdrop");
    auto* fill = backdrop->AddComponent<engine::Camera>();
    fill->cullingMask = 0;
    fill->depth = camera.depth - 1;
    fill->backgroundColor = camera.backgroundColor;

    auto* framing = camera.GetObject().AddComponent<BattlefieldFraming>();
    framing->camera = engine::Handle<engine::Camera>(&camera);
    framing->view = engine::Handle<TowerDefense::Presentation::TowerDefenseView>(view);
    framing->topBarHeight = topBarHeight;
    framing->bottomBarHeight = bottomBarHeight;
    framing->Apply();
    return framing;
}

}  // namespace Pellmora::World
