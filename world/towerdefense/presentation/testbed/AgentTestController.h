#pragma once
// A scripted duel of one attacker and one defender: a first copy is rented and returned at
// once, the next walks between two waypoints, is struck twice and dies; a fresh one then walks
// the same way.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "world/towerdefense/presentation/AttackerAgent.h"
#include "world/towerdefense/presentation/DefenderAgent.h"
#include "world/towerdefense/presentation/ObjectPoolService.h"
#include "world/towerdefense/presentation/Waypoint.h"

namespace Pellmora::World::TowerDefense::Presentation {

class AgentTestController : public engine::Component {
public:
    static constexpr uint64_t AttackerId = 500002;
    static constexpr int64_t StrikeAttack = 1000;

    // Set in the scene: at least two waypoints.
    std::shared_ptr<Infrastructure::ObjectPoolService> objectPoolService;
    engine::Handle<DefenderAgent> defenderAgent;
    engine::Handle<AttackerAgent> attackerAgent;
    std::vector<engine::Handle<Waypoint>> waypoints;

    enum class Stage { Waiting, Walking, Struck, Down, Rematch, Ended };
    Stage CurrentStage() const { return stage_; }

protected:
    void Start() override;

private:
    engine::task::Task<void> Duel(engine::task::CancellationToken token);
    AttackerAgent* Rent(const ::Pellmora::Status& status);
    void Walk(AttackerAgent& attacker);

    Stage stage_ = Stage::Waiting;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
