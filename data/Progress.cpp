/*
 * Gives a battle position its hash and its readable text.
 */
#include "data/Progress.h"

#include <functional>

#include <fmt/format.h>

namespace Pellmora::World::TowerDefense::Domain {

size_t Progress::GetHashCode() const {
    // Going through uint32_t keeps a negative Wave from sign-extending over the Zone bits. Zone 1,
    // Wave 30 packs to 4294967326.
    const uint64_t packed = (static_cast<uint64_t>(static_cast<uint32_t>(Zone)) << 32) | static_cast<uint32_t>(Wave);
    return std::hash<uint64_t>{}(packed);
}

std::string Progress::ToString() const { return fmt::format("{0}: {1}, {2}: {3}", "Zone", Zone, "Wave", Wave); }

}  // namespace Pellmora::World::TowerDefense::Domain
