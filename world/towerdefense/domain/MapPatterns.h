#pragma once
// The map pattern of every zone: zone z uses entry z - 1.
#include <cstdint>
#include <vector>

#include "world/towerdefense/domain/MapPattern.h"

namespace Pellmora::World::TowerDefense::Domain {

struct MapPatterns {
    std::vector<MapPattern> MapPatternList;

    // Null for a zone without an entry, so a save from longer tables cannot read past the list.
    const MapPattern* ForZone(int32_t zone) const {
        if (zone < 1 || zone > static_cast<int32_t>(MapPatternList.size())) return nullptr;
        return &MapPatternList[static_cast<size_t>(zone - 1)];
    }
};

}  // namespace Pellmora::World::TowerDefense::Domain
