#pragma once
// Picks the authored formation for a side of a given size.
#include <vector>

#include "boss/domain/UnitKind.h"
#include "boss/presentation/LocatorSet.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"

namespace Pellmora::Boss::Presentation {

class PositionSelector : public engine::Component {
public:
    // Set in the scene.
    std::vector<engine::Handle<LocatorSet>> heroLocatorSets;
    std::vector<engine::Handle<LocatorSet>> bossLocatorSets;

    // The first set made for unitCount units of that side (for five enemies asking for
    // BossShortShortRange, the first such set of that kind), activated, with its ordered
    // places; empty when there is none.
    std::vector<engine::Vec3> SelectPositions(int unitCount, Domain::UnitKind side, LocatorSet::LocatorSetKind kind);
};

}  // namespace Pellmora::Boss::Presentation
