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
    // Shared by every bar: a camera gone with its scene reads as none, and the next bar to
    // turn takes whichever camera is main now.
    if (!singletonTransform) singletonTransform.Reset(engine::Camera::Main());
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

}  // namespace Pellmora::World::TowerDefense::Infrastructure
