/*
 * Opens or closes the map's stones by zone and picks the waypoint an attacker heads for next. The
 * open-passage selectors filter the waypoints of the given line through Candidates and share one
 * Fallback to the goal. Nothing is cached: each choice reads the stones as they are now, so the
 * zone's pattern has to be set before the choices are made.
 */
#include "world/towerdefense/presentation/WaypointService.h"

#include <cstdlib>

#include "engine/log/Log.h"
#include "shell/SequenceExtensions.h"

namespace Pellmora::World::TowerDefense::Presentation {

void WaypointService::SetMapPattern(int32_t zone) {
    const Domain::MapPattern* pattern = mapPatterns.ForZone(zone);
    if (!pattern) {
        engine::log::Errorf("No map pattern for zone {}; every passage stays closed", zone);
    } else if (static_cast<int>(pattern->BrokenStones.size()) < PatternStoneCount) {
        engine::log::Errorf("The map pattern of zone {} has {} stones, {} expected", zone,
                            pattern->BrokenStones.size(), PatternStoneCount);
    }
    // Bounded by both the pattern size and the stones present, so stones past the twelfth keep
    // their state. A null stone is skipped but still uses up its index, which keeps entry i
    // matched to stone i.
    for (int i = 0; i < PatternStoneCount && i < static_cast<int>(waypointObstacles.size()); ++i) {
        WaypointObstacle* stone = waypointObstacles[static_cast<size_t>(i)];
        if (!stone) continue;
        // Written for closed stones too, which clears whatever an earlier zone had opened. A
        // missing pattern gives false here, and SetIsEmpty also shows the model again.
        stone->SetIsEmpty(pattern && pattern->IsBroken(i));
    }
}

std::vector<Waypoint*> WaypointService::Candidates(LogicalPosition position) const {
    std::vector<Waypoint*> out;
    for (Waypoint* w : waypoints)
        if (w && w->logicalPosition.y == position.y && w->CanMoveNextLine()) out.push_back(w);
    return out;
}

Waypoint* WaypointService::Fallback(LogicalPosition position) const {
    engine::log::Warningf("No open passage on line {}; heading for the goal", position.y);
    return goalWaypoint;
}

Waypoint* WaypointService::SelectNextWaypoint(LogicalPosition position, Strategy strategy) const {
    switch (strategy) {
        case Strategy::Longest: return SelectLongestNextLinWaypoint(position);
        case Strategy::Shortest: return SelectShortestNextLinWaypoint(position);
        default: return SelectRandomMoveNextLineWaypoint(position);
    }
}

Waypoint* WaypointService::SelectRandomMoveNextLineWaypoint(LogicalPosition position) const {
    auto candidates = Candidates(position);
    if (candidates.empty()) return Fallback(position);
    return SequenceExtensions::RandomAt(candidates);
}

namespace {
// Left squared, since only the order matters. From x 2 on one line, candidates at x 0, 3 and 5
// score 4, 1 and 9: the shortest choice is 3, the longest 5.
int32_t SqrDistance(LogicalPosition a, LogicalPosition b) {
    int32_t dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}
}  // namespace

Waypoint* WaypointService::SelectShortestNextLinWaypoint(LogicalPosition position) const {
    auto candidates = Candidates(position);
    if (candidates.empty()) return Fallback(position);
    Waypoint* best = candidates.front();
    // The strict comparison keeps the earlier entry of waypoints on a tie: from x 2, x 1 and x 3
    // both score 1. A position that is itself open scores 0 and wins.
    for (Waypoint* w : candidates)
        if (SqrDistance(w->logicalPosition, position) < SqrDistance(best->logicalPosition, position)) best = w;
    return best;
}

Waypoint* WaypointService::SelectLongestNextLinWaypoint(LogicalPosition position) const {
    auto candidates = Candidates(position);
    if (candidates.empty()) return Fallback(position);
    Waypoint* best = candidates.front();
    for (Waypoint* w : candidates)
        if (SqrDistance(w->logicalPosition, position) > SqrDistance(best->logicalPosition, position)) best = w;
    return best;
}

// Closed here also covers a waypoint that leads nowhere, because CanMoveNextLine is false without
// a next waypoint.
Waypoint* WaypointService::SelectNextLineActiveObstacleWaypoint(LogicalPosition position) const {
    std::vector<Waypoint*> closed;
    for (Waypoint* w : waypoints)
        if (w && w->logicalPosition.y == position.y && !w->CanMoveNextLine()) closed.push_back(w);
    return SequenceExtensions::RandomAt(closed);
}

Waypoint* WaypointService::SelectCurrentLineRandomWaypoint(LogicalPosition position, const Waypoint* exclude) const {
    std::vector<Waypoint*> closed;
    for (Waypoint* w : waypoints)
        if (w && w != exclude && w->logicalPosition.y == position.y && !w->CanMoveNextLine()) closed.push_back(w);
    return SequenceExtensions::RandomAt(closed);
}

}  // namespace Pellmora::World::TowerDefense::Presentation
