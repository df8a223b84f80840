#pragma once
// The battle position: a zone and a wave within it, ordered zone first.
// It lives with the game data because the save file stores it.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/json/RecordMacros.h"

namespace Pellmora::World::TowerDefense::Domain {

struct Progress {
    int32_t Zone = 0;
    int32_t Wave = 0;

    constexpr Progress() = default;
    constexpr Progress(int32_t zone, int32_t wave) : Zone(zone), Wave(wave) {}

    constexpr bool Equals(const Progress& other) const { return Zone == other.Zone && Wave == other.Wave; }
    // -1 when this is earlier, 1 when later, 0 when equal.
    constexpr int CompareTo(const Progress& other) const {
        if (Zone != other.Zone) return Zone < other.Zone ? -1 : 1;
        if (Wave != other.Wave) return Wave < other.Wave ? -1 : 1;
        return 0;
    }
    friend constexpr bool operator==(const Progress&, const Progress&) = default;
    friend constexpr auto operator<=>(const Progress& a, const Progress& b) {
        if (auto c = a.Zone <=> b.Zone; c != 0) return c;
        return a.Wave <=> b.Wave;
    }

    size_t GetHashCode() const;
    // "Zone: 1, Wave: 30"
    std::string ToString() const;
};

PELLMORA_RECORD(Progress, Zone, Wave)

}  // namespace Pellmora::World::TowerDefense::Domain

template <>
struct std::hash<Pellmora::World::TowerDefense::Domain::Progress> {
    size_t operator()(const Pellmora::World::TowerDefense::Domain::Progress& p) const noexcept { return p.GetHashCode(); }
};
