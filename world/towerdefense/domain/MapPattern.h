#pragma once
// Which passage stones of the battle map are broken (their passage open) in one zone.
#include <vector>

namespace Pellmora::World::TowerDefense::Domain {

struct MapPattern {
    static constexpr int StoneCount = 12;
    // One entry per passage stone; true = broken, the passage is open. Missing entries read as
    // unbroken.
    std::vector<bool> BrokenStones;

    bool IsBroken(int stone) const {
        return stone >= 0 && stone < static_cast<int>(BrokenStones.size()) && BrokenStones[stone];
    }
};

}  // namespace Pellmora::World::TowerDefense::Domain
