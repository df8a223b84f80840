#pragma once
// Shows only the object of the saved zone: object i belongs to zone i + 1.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Pellmora::World::TowerDefense::Infrastructure {

class SwitchByZone : public engine::Component {
public:
    std::vector<engine::Object*> objects;

    void Apply(int zone);

protected:
    void Awake() override;
};

}  // namespace Pellmora::World::TowerDefense::Infrastructure
