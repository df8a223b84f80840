#pragma once
// One authored formation: the start points of a side made of `count` units.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace Pellmora::Boss::Presentation {

class LocatorSet : public engine::Component {
public:
    enum class LocatorSetKind { None = 0, BossShortShortRange = 1 };

    // Set in the scene.
    int count = 0;
    std::vector<engine::Handle<engine::Object>> locators;
    LocatorSetKind setKind = LocatorSetKind::None;

    int Count() const { return count; }
    LocatorSetKind Kind() const { return setKind; }
    std::vector<engine::Vec3> Positions() const { return CreateOrderedPosition(); }
    // The first locator's place, then the others' by depth (world z ascending, equal z in list
    // order); fewer than three are taken in list order.
    std::vector<engine::Vec3> CreateOrderedPosition() const;
};

}  // namespace Pellmora::Boss::Presentation
