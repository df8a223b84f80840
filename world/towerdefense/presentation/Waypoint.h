#pragma once
// One point of the battle map's grid. Lines (y) run from the spawn side to the goal; x is the
// place along a line. A waypoint may lead through a passage to one waypoint of the next line.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec.h"
#include "world/towerdefense/presentation/WaypointObstacle.h"

namespace Pellmora::World::TowerDefense::Presentation {

struct LogicalPosition {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const LogicalPosition&) const = default;
};

class Waypoint : public engine::Component {
public:
    LogicalPosition logicalPosition;
    WaypointObstacle* waypointObstacle = nullptr;
    Waypoint* nextWaypoint = nullptr;

    LogicalPosition GetLogicalPosition() const { return logicalPosition; }
    void SetLogicalPosition(LogicalPosition p) { logicalPosition = p; }
    WaypointObstacle* Obstacle() const { return waypointObstacle; }
    void SetObstacle(WaypointObstacle* o) { waypointObstacle = o; }
    Waypoint* NextWaypoint() const { return nextWaypoint; }
    void SetNextWaypoint(Waypoint* w) { nextWaypoint = w; }

    engine::Vec3 Position() const { return GetTransform().Position(); }

    // Whether an attacker standing here can go on to the next line.
    bool CanMoveNextLine() const { return nextWaypoint && (!waypointObstacle || waypointObstacle->isEmpty); }
};

}  // namespace Pellmora::World::TowerDefense::Presentation
