#include "world/towerdefense/infrastructure/BillboardObject.h"

#include "engine/core/Engine.h"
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
    // Every billboard of a frame faces the same way: work the rotation out once.
    static int64_t frame = -1;
    static const engine::Camera* forCamera = nullptr;
    static engine::Quat facing;
    int64_t now = engine::Engine::Current().Time().frameCount;
    if (now != frame || forCamera != cam) {
        frame = now;
        forCamera = cam;
        facing = engine::Quat::LookRotation(cam->GetTransform().Forward(), cam->GetTransform().Up());
    }
    t.SetRotation(facing);
}

// The cache is dropped so that the next billboard takes whichever camera is main then (the
// old one may have gone with its scene).
void BillboardObject::OnDisable() { singletonTransform.Reset(); }

}  // namespace Pellmora::World::TowerDefense::Infrastructure
