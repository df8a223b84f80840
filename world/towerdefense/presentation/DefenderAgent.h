#pragma once
// A defender of the tower-defense battle (a minion or the hero): stands on its place, looks for
// the attacker nearest to the goal within its reach, turns to it and strikes about once a
// second of game time, in close combat or with a shot. Defenders never take damage.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data/AttackRange.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/rx/Disposable.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "shell/FiniteStateMachine.h"
#include "world/towerdefense/domain/AgentEntity.h"
#include "world/towerdefense/presentation/AgentAnimator.h"
#include "world/towerdefense/presentation/IPooledAgent.h"

namespace Pellmora::World::TowerDefense::Presentation {

class AttackerAgent;

// Reach of each attack range and the longest random pause before a swing.
struct DefenderBattleSettings {
    float closeRangeLength = 2;
    float middleRangeLength = 5;
    float longRangeLength = 9;
    float attackLoopDelaySecMax = 0.05f;
    float AttackRangeValue(::Pellmora::AttackRange range) const;
};

class DefenderAgent : public engine::Component, public IPooledAgent {
public:
    static constexpr float InRange = 50;
    static constexpr int BufferSize = 100;
    // A shot flies this many units per second of physics time and lands within 0.4 of its
    // target; it vanishes beyond 20 units from its shooter.
    static constexpr float ShotSpeed = 10;
    static constexpr float ShotHitDistance = 0.4f;
    static constexpr float ShotDisappearDistance = 20;

    // Set by the template.
    AgentAnimator* agentAnimator = nullptr;
    engine::Object* shotTrail = nullptr;   // the one trail a defender's shots share
    engine::Object* slashEffect = nullptr;  // flashed for a close or middle strike
    uint32_t attackTargetLayer = 0;
    DefenderBattleSettings battleSettings;
    Domain::AgentEntity agentEntity;

    DefenderAgent();
    ~DefenderAgent() override;

    uint64_t Id() const { return agentEntity.id; }
    const Domain::AgentEntity& Entity() const { return agentEntity; }
    void SetEntity(const Domain::AgentEntity& e) { agentEntity = e; }
    engine::Vec3 Position() const { return GetTransform().Position(); }
    const std::string& CurrentStateName() const;
    AttackerAgent* AttackTarget() const { return attackTarget.Get(); }
    bool EffectPause() const { return effectPause_; }
    // Attacks started (for tests and the arena's log).
    int AttackCount() const { return attackCount_; }

    void StartDefense();
    void StopDefense();
    void PauseMotion();
    void ResumeMotion();
    void ResetDefenderAngles();
    float AttackRangeLength() const;
    AttackerAgent* FindMostCloseAttackTarget(float rangeLength);

    void OnBeforeRent() override;
    void OnBeforeReturn() override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::task::Task<void> SearchLoop(engine::task::CancellationToken token);
    engine::task::Task<void> AttackLoop(engine::task::CancellationToken token);
    engine::task::Task<void> TurnLoop(engine::task::CancellationToken token);
    engine::task::Task<void> WaitAttackEvent(engine::task::CancellationToken token);
    engine::task::Task<void> HideSlashLater(engine::task::CancellationToken token);
    engine::task::Task<void> Shot(engine::Handle<AttackerAgent> target, uint64_t targetRent, int64_t atk,
                                  engine::task::CancellationToken token);
    void PlaySlash();
    void EnterSearch();
    void EnterAttack();
    void ReleaseSource();
    void CancelShots();

    FiniteStateMachine::StateMachine stateMachine;
    FiniteStateMachine::StatePtr stopState, searchState, attackState;
    std::array<engine::Collider*, BufferSize> raycastResultBuffer{};
    double stopwatchStart_ = 0;
    bool stopwatchRunning_ = false;
    engine::Handle<AttackerAgent> attackTarget;
    std::optional<engine::task::CancellationTokenSource> currentStateTokenSource;
    // Shots and flashes outlive the attack that fired them, but not the defender's life.
    std::optional<engine::task::CancellationTokenSource> effectSource_;
    engine::Quat rotationCache;
    engine::ScopedConnection attackEventSubscription_;
    bool attackEventConnected_ = false;
    bool attackEventFired_ = false;
    bool effectPause_ = false;
    int attackCount_ = 0;
    uint64_t shotSerial_ = 0;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
