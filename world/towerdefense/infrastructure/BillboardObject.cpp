#include "world/towerdefense/infrastructure/BillboardObject.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace Pellmora::World::TowerDefense::Infrastructure {

engine::Handle<engine::Camera> BillboardObject::singletonTransform;

void BillboardObject::OnEnable() {
    if (!singletonTransform) singletonTransform.Reset(engine::Camera::Main());
}

void BillboardObject::LateUpdate() {
    engine::Camera* cam = singletonTransform.Get();
    if (!cam) return;
    engine::Transform& t = transform ? *transform : GetTransform();
    t.SetRotation(engine::Quat::LookRotation(cam->GetTransform().Forward(), cam->GetTransform().Up()));
}

// The cache is dropped so that the next billboard takes whichever camera is main then (the
// old one may have gone with its scene).
void BillboardObject::OnDisable() { singletonTransform.Reset(); }

}  // namespace Pellmora::World::TowerDefense::Infrastructure
