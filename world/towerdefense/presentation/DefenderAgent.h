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
#include "shell/AnimationEventTrigger.h"
#include "shell/BattleSettings.h"
#include "shell/EffectPlayer.h"
#include "shell/FiniteStateMachine.h"
#include "shell/HeroModel.h"
#include "world/towerdefense/domain/AgentEntity.h"
#include "world/towerdefense/presentation/AgentAnimator.h"
#include "world/towerdefense/presentation/IPooledAgent.h"

namespace Pellmora::World::TowerDefense::Presentation {

class AttackerAgent;

class DefenderAgent : public engine::Component, public IPooledAgent {
public:
    static constexpr float InRange = 50;
    static constexpr int BufferSize = 100;

    // Set by the template.
    AgentAnimator* agentAnimator = nullptr;
    ::Pellmora::Boss::Presentation::EffectPlayer* effectPlayer = nullptr;
    ::Pellmora::Boss::Infrastructure::AnimationEventTrigger* animationEventTrigger = nullptr;
    engine::Handle<engine::Object> slashFlash;  // a swish shown for a close or middle strike (a child: gone first at teardown)
    ::Pellmora::HeroModel* heroModel = nullptr;  // the hero's only: where its sword goes
    uint32_t attackTargetLayer = 0;
    ::Pellmora::Boss::Presentation::BattleSettings battleSettings = ::Pellmora::Boss::Presentation::BattleSettings::Default();
    Domain::AgentEntity agentEntity;

    DefenderAgent();
    ~DefenderAgent() override;

    uint64_t Id() const { return agentEntity.id; }
    const Domain::AgentEntity& Entity() const { return agentEntity; }
    void SetEntity(const Domain::AgentEntity& e) { agentEntity = e; }
    engine::Vec3 Position() const { return GetTransform().Position(); }
    ::Pellmora::HeroModel* HeroModel() const { return heroModel; }
    const std::string& CurrentStateName() const;
    AttackerAgent* AttackTarget() const { return attackTarget.Get(); }
    bool EffectPause() const { return effectPlayer && effectPlayer->IsPause(); }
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
    void PlaySlash();
    void EnterSearch();
    void EnterAttack();
    void ReleaseSource();
    void CancelShots();

    FiniteStateMachine::StateMachine stateMachine;
    FiniteStateMachine::StatePtr stopState, searchState, attackState;
    std::array<engine::Collider*, BufferSize> raycastResultBuffer{};
    double attackStartedAt_ = 0;  // game time
    engine::Handle<AttackerAgent> attackTarget;
    std::optional<engine::task::CancellationTokenSource> currentStateTokenSource;
    // Shots and flashes outlive the attack that fired them, but not the defender's life.
    std::optional<engine::task::CancellationTokenSource> effectSource_;
    engine::Quat rotationCache;
    engine::rx::Disposable attackEventSubscription_;
    bool attackEventConnected_ = false;
    bool attackEventFired_ = false;
    int attackCount_ = 0;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
