#pragma once
// An attacker of the tower-defense battle: walks from its spawn point along the lanes to the
// goal, takes hits, and dies. It never hits back. Pooled: every life starts in OnBeforeRent
// and ends in OnBeforeReturn, which leave nothing of the previous life behind.
#include <cstdint>
#include <deque>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "shell/ApplyBossScale.h"
#include "shell/EffectPlayer.h"
#include "shell/FiniteStateMachine.h"
#include "world/towerdefense/domain/AgentEntity.h"
#include "world/towerdefense/presentation/AgentAnimator.h"
#include "world/towerdefense/presentation/AgentHpBar.h"
#include "world/towerdefense/presentation/IPooledAgent.h"
#include "world/towerdefense/presentation/Waypoint.h"
#include "world/towerdefense/presentation/WaypointService.h"

namespace Pellmora::World::TowerDefense::Presentation {

class AttackerAgent : public engine::Component, public IPooledAgent {
public:
    static constexpr float ReachDistance = 1.0f;

    // Set by the template.
    engine::NavMeshAgent* navMeshAgent = nullptr;
    AgentAnimator* agentAnimator = nullptr;
    // The point over the head that the hit-point bar follows.
    engine::Transform* headUIPosition = nullptr;
    ::Pellmora::Boss::Presentation::EffectPlayer* effectPlayer = nullptr;
    ::Pellmora::Boss::Presentation::ApplyBossScale* bossScale = nullptr;
    Domain::AgentEntity agentEntity;

    // Set by the view before the walk.
    WaypointService* waypointServiceRef = nullptr;
    // The hit-point bar, made on the view's bar layer at the first walk and kept for every
    // later life; none without a layer.
    engine::Handle<::Pellmora::Boss::Presentation::HeadUI> headUI;
    // How the next passage of a line is chosen; every life starts with the random choice.
    WaypointService::Strategy moveStrategy = WaypointService::Strategy::Random;
    engine::rx::CompositeDisposable Disposables;

    AttackerAgent();
    ~AttackerAgent() override;

    uint64_t Id() const { return agentEntity.id; }
    const Domain::AgentEntity& Entity() const { return agentEntity; }
    void SetEntity(const Domain::AgentEntity& e) { agentEntity = e; }
    bool IsDead() const { return agentEntity.IsDead(); }
    engine::Vec3 Position() const { return GetTransform().Position(); }
    WaypointService* GetWaypointService() const { return waypointServiceRef; }
    void SetWaypointService(WaypointService* s) { waypointServiceRef = s; }
    // Gives the attacker a bar on this layer, unless it has one there already.
    void SetHeadUILayer(AgentHpBarLayer* layer);
    bool Pause() const { return pause_; }
    // Counts the lives of this copy: a shot aimed at one life never lands on a later one.
    uint64_t RentId() const { return rentId_; }
    // Cancelled when this life ends (the copy goes back to its pool).
    engine::task::CancellationToken RentToken() const {
        return rentSource_ ? rentSource_->Token() : engine::task::CancellationToken();
    }
    const std::string& CurrentStateName() const;
    Waypoint* Current() const { return current_; }

    engine::rx::Observable<engine::rx::Unit> OnReachGoalAsObservable() const { return onReachGoalSubject.AsObservable(); }
    engine::rx::Observable<AttackerAgent*> OnReachNextWayPointAsObservable() const {
        return onReachNextWayPointSubject.AsObservable();
    }
    // Both death streams carry an entity rather than an agent pointer, so a handler needs nothing
    // from an agent that may already be back in its pool.
    engine::rx::Observable<Domain::AgentEntity> OnVisualDeadAsObservable() const { return onVisualDeadSubject.AsObservable(); }
    engine::rx::Observable<Domain::AgentEntity> OnLogicalDeadAsObservable() const { return onLogicalDeadSubject.AsObservable(); }

    void StartMoving(Waypoint* first, Waypoint* goal);
    void StopMoving();
    void ReStartMoving();
    void PauseMotion();
    void ResumeMotion();
    void ProcessTakeDamage(int64_t attack);
    void SetBossScale();
    void ResetBossScale();
    void SetBossEffect();
    void ResetBossEffect();
    bool IsBossEffect() const { return effectPlayer && effectPlayer->IsBoss(); }
    void StopStateEnter();
    // Stores the bare pointer without owning it and without a null test, so a waypoint has to
    // exist for as long as it is queued.
    void AddWaypoint(Waypoint* w) { waypointQueue.push_back(w); }
    void ProcessNextWaypoint();
    bool HasNextWaypoint() const { return !waypointQueue.empty(); }

    void OnBeforeRent() override;
    void OnBeforeReturn() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::task::Task<void> WalkLoop(engine::task::CancellationToken token);
    engine::task::Task<void> DeadFlow(engine::task::CancellationToken token);
    engine::task::Task<void> VisualDead(float t, engine::task::CancellationToken token);
    engine::task::Task<void> LogicalDead(float t, engine::task::CancellationToken token);
    void EnterMove();
    void ExitMove();
    void EnterDead();
    void ReleaseSource();
    void SetLayerRecursive(engine::Object& o, int layer);
    void ShowHp();
    // Over the head while alive and in the battle camera's sight, hidden otherwise.
    void PlaceHeadUI();
    void HideHeadUI();

    std::deque<Waypoint*> waypointQueue;
    FiniteStateMachine::StateMachine stateMachine;
    FiniteStateMachine::StatePtr moveState, reachGoalState, deadState;
    engine::rx::Subject<engine::rx::Unit> onReachGoalSubject;
    engine::rx::Subject<AttackerAgent*> onReachNextWayPointSubject;
    engine::rx::Subject<Domain::AgentEntity> onVisualDeadSubject;
    engine::rx::Subject<Domain::AgentEntity> onLogicalDeadSubject;
    Waypoint* current_ = nullptr;
    Waypoint* goalWaypoint_ = nullptr;
    std::optional<engine::task::CancellationTokenSource> currentStateTokenSource;
    bool isAnimationRandomized = false;
    bool pause_ = false;
    std::optional<engine::task::CancellationTokenSource> rentSource_;
    uint64_t rentId_ = 0;
    bool watching_ = false;
    int64_t shownHp_ = 0;
    engine::Handle<AgentHpBarLayer> headUILayer_;
    int attackAgentLayer = 0;
    int pooledObjectLayer = 0;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
