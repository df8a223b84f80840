#pragma once
// Streams attackers down the lanes against defenders standing on their places, outside the
// game's battle: a test bed for the agents, the pools and the waypoint graph. The Q key strikes
// every attacker in the scene.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "world/towerdefense/presentation/AttackerAgent.h"
#include "world/towerdefense/presentation/ObjectPoolService.h"
#include "world/towerdefense/presentation/Waypoint.h"
#include "world/towerdefense/presentation/WaypointService.h"
#include "world/towerdefense/presentation/testbed/TestAgent.h"

namespace Pellmora::World::TowerDefense::Presentation {

class TestController : public engine::Component {
public:
    static constexpr int SpawnRounds = 100;
    static constexpr uint64_t FirstAttackerId = 500001;
    static constexpr int AttackerKinds = 10;
    static constexpr uint64_t FirstDefenderId = 200001;
    static constexpr int64_t StrikeAttack = 1000;

    // Set in the scene. With a spawn count of 0 every round is spawned (1000 attackers).
    int32_t spawnAgentCount = 0;
    bool defenderEnable = true;
    std::vector<engine::Handle<TestAgent>> _testAgents;
    engine::Handle<WaypointService> waypointService;
    engine::Handle<Waypoint> startWaypoint;
    engine::Handle<Waypoint> goalWaypoint;
    engine::Handle<engine::Object> spawnPoint;
    std::vector<engine::Handle<engine::Object>> defenderPlace;
    std::shared_ptr<Infrastructure::ObjectPoolService> objectPoolService;

    // At the spawn point facing the goal side, with the test status, walking the lanes.
    void SetupAgent(AttackerAgent& attacker);

    const std::vector<uint64_t>& SpawnedIds() const { return spawnedIds_; }
    int ReachedGoalCount() const { return reachedGoal_; }
    int DefeatedCount() const { return defeated_; }
    bool IsSpawning() const { return spawning_; }
    const std::vector<engine::Handle<DefenderAgent>>& Defenders() const { return defenders_; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::task::Task<void> Spawn(engine::task::CancellationToken token);
    // Back to the pool once the agent's own step is over.
    engine::task::Task<void> ReturnLater(engine::Handle<AttackerAgent> agent, uint64_t rentId,
                                         engine::task::CancellationToken token);

    std::vector<uint64_t> spawnedIds_;
    std::vector<engine::Handle<DefenderAgent>> defenders_;
    int reachedGoal_ = 0;
    int defeated_ = 0;
    bool spawning_ = false;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
