#pragma once
// While the pointer is held, every effect player in the scene flashes its damage flash.
#include "engine/core/Component.h"

namespace Pellmora::World::TowerDefense::Presentation {

class EffectTestController : public engine::Component {
protected:
    void Update() override;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
