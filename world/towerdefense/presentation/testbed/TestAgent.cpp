/*
 * Walks a navigation agent along a queue of waypoints in a coroutine that lasts until the
 * component is destroyed. Walk idles while current is empty, then polls each frame until that
 * waypoint is reached and takes the next from the queue. With the queue used up it asks the
 * service for an open passage on the current line, and without one it returns to the respawn point
 * and starts over.
 */
#include "world/towerdefense/presentation/testbed/TestAgent.h"

#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "world/towerdefense/infrastructure/AgentHelper.h"

namespace Pellmora::World::TowerDefense::Presentation {

void TestAgent::Awake() {
    if (!agent) agent = engine::Handle<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
}

void TestAgent::Start() { Walk(engine::task::GetCancellationTokenOnDestroy(*this)).Forget(); }

void TestAgent::AddWaypoint(Waypoint* waypoint) {
    if (!waypoint) return;
    // Only the first waypoint added is remembered, as the one to head for after a reset.
    if (!startWaypoint) startWaypoint = waypoint;
    waypoints.push_back(waypoint);
}

void TestAgent::ProcessNextWaypoint() {
    if (waypoints.empty()) return;
    current = waypoints.front();
    waypoints.pop_front();
    if (engine::NavMeshAgent* nav = agent.Get()) nav->SetDestination(current->Position());
}

// Only queues the start waypoint; the caller must follow with ProcessNextWaypoint to set the agent
// walking.
void TestAgent::ResetPosition() {
    ++resets_;
    if (startWaypoint) waypoints.push_back(startWaypoint);
    engine::NavMeshAgent* nav = agent.Get();
    engine::Object* respawn = respawnPoint.Get();
    if (nav && respawn) nav->Warp(respawn->GetTransform().Position());
    engine::log::Info("TestAgent: back to its respawn point");
}

float TestAgent::Speed() const {
    const engine::NavMeshAgent* nav = agent.Get();
    return nav ? nav->Velocity().Length() : 0.f;
}

engine::task::Task<void> TestAgent::Walk(engine::task::CancellationToken token) {
    auto stopped = [this] { return Speed() < StopSpeed; };
    while (!token.IsCancellationRequested()) {
        if (!current) {
            auto frame = engine::task::NextFrame(token);
            co_await frame;
            continue;
        }
        if (Infrastructure::AgentHelper::DistanceXZ(GetTransform().Position(), current->Position()) >= ReachDistance) {
            auto frame = engine::task::NextFrame(token);
            co_await frame;
            continue;
        }
        if (HasNextWaypoint()) {
            // Being near is not enough: the agent must also have slowed below StopSpeed before it
            // is sent on.
            auto wait = engine::task::WaitUntil(stopped, token);
            co_await wait;
            ProcessNextWaypoint();
            continue;
        }
        // Only a passage open on this very line counts: the service's fall-back to the goal
        // would keep an agent standing at the goal for ever. Past the last line there is
        // nowhere to go.
        WaypointService* service = waypointService.Get();
        Waypoint* next = service && current->NextWaypoint()
                             ? service->SelectRandomMoveNextLineWaypoint(current->logicalPosition)
                             : nullptr;
        if (next && next->logicalPosition.y == current->logicalPosition.y && next->CanMoveNextLine()) {
            auto wait = engine::task::WaitUntil(stopped, token);
            co_await wait;
            // From (1,2) with an open passage at (3,2) leading to (3,3), the queue becomes (3,2),
            // (3,3): first along the line, then across. CanMoveNextLine has already ensured the
            // second one exists.
            AddWaypoint(next);
            AddWaypoint(next->NextWaypoint());
            ProcessNextWaypoint();
            auto frame = engine::task::NextFrame(token);
            co_await frame;
        } else {
            ResetPosition();
            ProcessNextWaypoint();
            // Without this wait the loop could spin within one frame, since with no start waypoint
            // current stays as it was.
            auto frame = engine::task::NextFrame(token);
            co_await frame;
        }
    }
}

}  // namespace Pellmora::World::TowerDefense::Presentation
