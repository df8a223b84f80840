#include "world/towerdefense/infrastructure/BillboardObject.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace Pellmora::World::TowerDefense::Infrastructure {

engine::Transform* BillboardObject::singletonTransform = nullptr;

void BillboardObject::OnEnable() {
    if (!singletonTransform)
        if (auto* cam = engine::Camera::Main()) singletonTransform = &cam->GetTransform();
}

void BillboardObject::LateUpdate() {
    if (!singletonTransform) return;
    engine::Transform& t = transform ? *transform : GetTransform();
    t.SetRotation(engine::Quat::LookRotation(singletonTransform->Forward(), singletonTransform->Up()));
}

// The cache is dropped so that the next billboard takes whichever camera is main then (the
// old one may have gone with its scene).
void BillboardObject::OnDisable() { singletonTransform = nullptr; }

}  // namespace Pellmora::World::TowerDefense::Infrastructure
