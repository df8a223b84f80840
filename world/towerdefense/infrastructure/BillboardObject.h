#pragma once
// Keeps an object turned to the main camera (hit-point bars, labels over the agents).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Pellmora::World::TowerDefense::Infrastructure {

class BillboardObject : public engine::Clonable<BillboardObject> {
public:
    engine::Transform* transform = nullptr;  // none: this object's own

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    // The main camera, shared by every billboard and kept while bars come and go; a handle,
    // so a camera gone with its scene reads as none and is looked up again.
    static engine::Handle<engine::Camera> singletonTransform;
};

}  // namespace Pellmora::World::TowerDefense::Infrastructure
