#pragma once
// A zone's mini-map: its children named by stage number ("1", "2", ...) are the stages; each
// gets a marker, and the map slides so the stage being played sits in the middle of the view.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "world/quest/MiniMapPointUI.h"

namespace Pellmora::World {

class MiniMapUI : public engine::Component {
public:
    // The marker copied onto each stage (from the template).
    engine::Handle<MiniMapPointUI> _pointTemplate;

    void Init(int32_t zone, int32_t stage, float viewWidth);
    // The markers made by Init, in the order of the children's names.
    const std::vector<engine::Handle<MiniMapPointUI>>& Points() const { return points_; }

private:
    std::vector<engine::Handle<MiniMapPointUI>> points_;
};

}  // namespace Pellmora::World
