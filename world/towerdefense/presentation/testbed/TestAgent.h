#pragma once
// A navigation agent that walks the battle's waypoint graph line by line, taking a random open
// passage at each line, and starts again from its respawn point when it has nowhere left to go.
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/task/Task.h"
#include "world/towerdefense/presentation/Waypoint.h"
#include "world/towerdefense/presentation/WaypointService.h"

namespace Pellmora::World::TowerDefense::Presentation {

class TestAgent : public engine::Component {
public:
    // Horizontal distance at which a waypoint counts as reached, and the speed below which the
    // agent is taken to have stopped there.
    static constexpr float ReachDistance = 1.0f;
    static constexpr float StopSpeed = 1.0f;

    // Set in the scene (the agent: its object's when not set).
    engine::Handle<engine::NavMeshAgent> agent;
    engine::Handle<engine::Object> respawnPoint;
    engine::Handle<WaypointService> waypointService;

    // The first waypoint added is where every round starts.
    void AddWaypoint(Waypoint* waypoint);
    bool HasNextWaypoint() const { return !waypoints.empty(); }
    void ProcessNextWaypoint();
    // Back to the respawn point at once, with the first waypoint queued again.
    void ResetPosition();

    Waypoint* Current() const { return current; }
    Waypoint* StartWaypoint() const { return startWaypoint; }
    int Resets() const { return resets_; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::task::Task<void> Walk(engine::task::CancellationToken token);
    float Speed() const;

    Waypoint* current = nullptr;
    Waypoint* startWaypoint = nullptr;
    std::deque<Waypoint*> waypoints;
    int resets_ = 0;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
