#pragma once
// Shows the map of the saved quest zone: map i (from 0) belongs to zone i + 1.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Pellmora::Boss::Presentation {

class MapChanger : public engine::Component {
public:
    // Set in the scene.
    std::vector<engine::Handle<engine::Object>> maps;

protected:
    void Awake() override;
};

}  // namespace Pellmora::Boss::Presentation
