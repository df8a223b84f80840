#pragma once
// The battlefield: places the defenders the model lists, spawns a wave's attackers from its
// rows on a tick clock, sends each one into its lane, counts the deaths, and reports the end of
// a wave and a defeat. It owns no rules; the presenter (or the arena) tells it what to do.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "world/towerdefense/domain/AgentEntity.h"
#include "world/towerdefense/domain/WaveEntity.h"
#include "world/towerdefense/presentation/AttackerAgent.h"
#include "world/towerdefense/presentation/DefenderAgent.h"
#include "world/towerdefense/presentation/ObjectPoolService.h"
#include "world/towerdefense/presentation/Waypoint.h"
#include "world/towerdefense/presentation/AgentHpBar.h"
#include "world/towerdefense/presentation/WaypointService.h"

namespace Pellmora::World::TowerDefense::Presentation {

class TowerDefenseView : public engine::Component {
public:
    static constexpr int DefenderPlaceCount = 9;
    static constexpr uint64_t HeroId = 100001;

    // Set by the scene's builder.
    std::shared_ptr<Infrastructure::ObjectPoolService> objectPoolService;
    WaypointService* waypointService = nullptr;
    // Where the attackers' hit-point bars are drawn; none: the attackers go without.
    engine::Handle<AgentHpBarLayer> headUILayer;
    engine::Collider* navMeshPlane = nullptr;
    engine::Object* spawnPointLeft = nullptr;
    engine::Object* spawnPointCenter = nullptr;
    engine::Object* spawnPointRight = nullptr;
    Waypoint* firstWaypointLeft = nullptr;
    Waypoint* firstWaypointCenter = nullptr;
    Waypoint* firstWaypointRight = nullptr;
    Waypoint* lastWaypoint = nullptr;
    std::array<engine::Object*, DefenderPlaceCount> defenderPlaces{};

    void Initialize();
    bool Initialized() const;
    void UpdateSpawnPosition(const engine::Camera& camera);
    void UpdateDefenders(const std::vector<Domain::AgentEntity>& defenderEntities);
    void SetMapPattern(int32_t zone);
    void SetWaveEntity(std::vector<Domain::WaveEntity> rows) { waveEntities = std::move(rows); }
    // The first battle's tutorial teaches with a wave the player cannot lose by doing what the
    // finger says: its raiders take the shortest way through the passages instead of a random
    // one, so each one walks the same road past the places the tutorial fills, whatever the seed.
    void SetTutorialWave(bool tutorial) { tutorialWave_ = tutorial; }
    bool IsTutorialWave() const { return tutorialWave_; }
    void StartWave();
    void Pause();
    void Resume();
    void ResetDefenderAngles();
    void ReturnAttackersToObjectPoolIfExist();
    void ReturnDefendersToObjectPool();
    bool IsAllAttackerDead() const;
    int DeadCount() const;
    bool ReadyNextWave() const { return readyNextWave_; }
    void SetReadyNextWave(bool v) { readyNextWave_ = v; }
    void AttackerStopMoving();
    void DefenderStopDefense();
    void OnDefeated();
    void ReturnAllAgent();
    // The hero holds the first sword of the equipped slots (the wooden stick without one).
    static void SetHeroEquip(DefenderAgent* hero);

    bool IsPause() const { return isPause; }
    bool ReachGoal() const { return reachGoal; }
    int32_t ProcessTime() const { return processTime; }
    // Whether the wave clock still has rows to spawn.
    bool IsSpawning() const { return spawning_; }
    const std::vector<AttackerAgent*>& AttackerAgents() const { return attackerAgents; }
    const std::vector<DefenderAgent*>& DefenderAgents() const { return defenderAgents; }
    const std::vector<Domain::WaveEntity>& WaveEntities() const { return waveEntities; }

    engine::rx::Observable<engine::rx::Unit> OnCompleteAsObservable() const { return onCompleteSubject.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> OnDefeatAsObservable() const { return onDefeatSubject.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> OnBossWarningBeginAsObservable() const {
        return onBossWarningBeginSubject.AsObservable();
    }
    engine::rx::Observable<AttackerAgent*> OnReachNextWayPointAsObservable() const {
        return onReachNextWayPoint.AsObservable();
    }
    engine::rx::Observable<DefenderAgent*> OnSetupHeroAgentSuccessAsObservable() const {
        return _onSetupHeroAgentSuccessSubject.AsObservable();
    }
    // Each attacker as it enters the field.
    engine::rx::Observable<AttackerAgent*> OnSpawnAsObservable() const { return onSpawnSubject.AsObservable(); }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::task::Task<void> ProcessWaveAsync(engine::task::CancellationToken token);
    void Spawn(const Domain::WaveEntity& row);
    void OnVisualDeadAttacker(const Domain::AgentEntity& entity);
    void OnLogicalDeadAttacker(const Domain::AgentEntity& entity);
    void OnReachGoal();
    void CancelWaveClock();
    size_t ExpectedCount() const;

    engine::rx::Subject<engine::rx::Unit> onCompleteSubject;
    engine::rx::Subject<engine::rx::Unit> onDefeatSubject;
    engine::rx::Subject<AttackerAgent*> onReachNextWayPoint;
    engine::rx::Subject<engine::rx::Unit> onBossWarningBeginSubject;
    engine::rx::Subject<DefenderAgent*> _onSetupHeroAgentSuccessSubject;
    engine::rx::Subject<AttackerAgent*> onSpawnSubject;
    bool readyNextWave_ = false;
    std::vector<DefenderAgent*> defenderAgents;
    std::vector<AttackerAgent*> attackerAgents;
    std::vector<Domain::AgentEntity> visualDeadAttackerAgentEntities;
    std::vector<Domain::AgentEntity> logicalDeadAttackerAgentEntities;
    std::vector<Domain::WaveEntity> waveEntities;
    int32_t processTime = 0;
    bool reachGoal = false;
    bool isPause = false;
    bool spawning_ = false;
    bool tutorialWave_ = false;
    // Rows that could not be spawned (no pool for their id) still count as done, so that the
    // wave can end.
    size_t unspawnable_ = 0;
    std::optional<engine::task::CancellationTokenSource> waveClockSource_;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
