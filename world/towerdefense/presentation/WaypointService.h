#pragma once
// The lanes of the battle map: every waypoint and stone, the per-zone stone patterns, and the
// choice of the waypoint an attacker heads for next on its line.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "world/towerdefense/domain/MapPatterns.h"
#include "world/towerdefense/presentation/Waypoint.h"
#include "world/towerdefense/presentation/WaypointObstacle.h"

namespace Pellmora::World::TowerDefense::Presentation {

class WaypointService : public engine::Component {
public:
    enum class Strategy : uint8_t { Random = 0, Shortest = 1, Longest = 2 };
    static constexpr int PatternStoneCount = 12;

    // Set by the scene's builder.
    Domain::MapPatterns mapPatterns;
    std::vector<Waypoint*> waypoints;
    std::vector<WaypointObstacle*> waypointObstacles;
    // Where an attacker goes when its line has no open passage, so that a map without a way
    // through still ends the walk instead of leaving the attacker standing.
    Waypoint* goalWaypoint = nullptr;

    // Opens and closes the first 12 stones by the zone's pattern. A zone without a pattern, or
    // a short pattern, is logged; missing entries leave their stones closed.
    void SetMapPattern(int32_t zone);

    Waypoint* SelectNextWaypoint(LogicalPosition position, Strategy strategy) const;
    // The selectors below fall back to the goal when the line has no open passage.
    Waypoint* SelectRandomMoveNextLineWaypoint(LogicalPosition position) const;
    Waypoint* SelectShortestNextLinWaypoint(LogicalPosition position) const;
    Waypoint* SelectLongestNextLinWaypoint(LogicalPosition position) const;
    // A random waypoint of the line whose passage is closed; none when there is none.
    Waypoint* SelectNextLineActiveObstacleWaypoint(LogicalPosition position) const;
    Waypoint* SelectCurrentLineRandomWaypoint(LogicalPosition position, const Waypoint* exclude) const;

private:
    std::vector<Waypoint*> Candidates(LogicalPosition position) const;
    Waypoint* Fallback(LogicalPosition position) const;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
