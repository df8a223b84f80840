#pragma once
// Keeps an object turned to the main camera (hit-point bars, labels over the agents).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Pellmora::World::TowerDefense::Infrastructure {

class BillboardObject : public engine::Clonable<BillboardObject> {
public:
    engine::Transform* transform = nullptr;  // none: this object's own

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    static engine::Transform* singletonTransform;
};

}  // namespace Pellmora::World::TowerDefense::Infrastructure
