/*
 * Runs one pooled attacker through its life. StartMoving queues the first waypoint and enters
 * moveState, whose WalkLoop follows waypoints until it enters reachGoalState or deadState;
 * ProcessTakeDamage can enter deadState from outside the loop. Death then splits into a visual and
 * a logical sequence, each reporting through its own subject. The walk and death coroutines hang
 * on currentStateTokenSource, so releasing it stops whichever is running. The entity, waypoint
 * service and bar layer have to be set after renting and before StartMoving.
 */
#include "world/towerdefense/presentation/AttackerAgent.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Layers.h"
#include "engine/rx/FrameStreams.h"
#include "engine/task/Awaitables.h"
#include "world/towerdefense/infrastructure/AgentHelper.h"
#include "world/towerdefense/infrastructure/NavmeshAgentExtension.h"

namespace Pellmora::World::TowerDefense::Presentation {

namespace Nav = Infrastructure::NavmeshAgentExtension;
using engine::task::CancellationToken;
using engine::task::CancellationTokenSource;
using engine::task::Task;

namespace {
int LayerOr(const char* name, int fallback) {
    int l = engine::LayerMask::NameToLayer(name);
    return l >= 0 ? l : fallback;
}
// CurrentStateName returns a reference, so the empty name needs storage that outlives the call.
const std::string NoState;
}  // namespace

AttackerAgent::AttackerAgent() {
    moveState = std::make_shared<FiniteStateMachine::State>("moveState");
    reachGoalState = std::make_shared<FiniteStateMachine::State>("reachGoalState");
    deadState = std::make_shared<FiniteStateMachine::State>("deadState");
    moveState->Enter = [this] { EnterMove(); };
    moveState->Exit = [this] { ExitMove(); };
    reachGoalState->Enter = [this] { onReachGoalSubject.OnNext(engine::rx::Unit{}); };
    deadState->Enter = [this] { EnterDead(); };
}

AttackerAgent::~AttackerAgent() { ReleaseSource(); }

void AttackerAgent::Awake() {
    attackAgentLayer = LayerOr("TowerDefenseAttackerAgent", engine::Layers::TowerDefenseAttackerAgent);
    pooledObjectLayer = LayerOr("ObjectPooled", engine::Layers::ObjectPooled);
}

const std::string& AttackerAgent::CurrentStateName() const {
    return stateMachine.CurrentState() ? stateMachine.CurrentState()->Name() : NoState;
}

// The member is emptied before Cancel runs, so anything that cancelling triggers finds no source
// here and may install a new one without this call disposing it. Calling it with no source does
// nothing.
void AttackerAgent::ReleaseSource() {
    if (!currentStateTokenSource) return;
    auto source = std::move(*currentStateTokenSource);
    currentStateTokenSource.reset();
    source.Cancel();
    source.Dispose();
}

void AttackerAgent::StartMoving(Waypoint* first, Waypoint* goal) {
    int32_t speed = agentEntity.defaultStatus.speed;
    if (speed <= 0) {
        // A broken row must not leave an attacker standing forever: the wave would never end.
        engine::log::Warningf("Attacker {} has speed {}; walking at 1", agentEntity.id, speed);
        speed = 1;
    }
    float s = static_cast<float>(speed);
    if (navMeshAgent) {
        navMeshAgent->speed = s;
        // Turning and acceleration scale with speed: speed 3 gives 1500 and 15.
        navMeshAgent->angularSpeed = s * 500.f;
        navMeshAgent->acceleration = s * 5.f;
    }
    Nav::PlaySafe(navMeshAgent);

    // The bar and the walk animation follow every frame from here (see Update), until the
    // copy goes back to its pool. Done in the agent's own update rather than two frame-stream
    // subscriptions per attacker: a crowd of 200 would copy 400 subscribers every frame.
    watching_ = true;
    // Seeded before ShowHp, which draws from shownHp_ and not from the entity; Update then redraws
    // only when the two differ.
    shownHp_ = agentEntity.currentHp;
    if (auto* bar = headUI.Get()) bar->ResetHp();
    ShowHp();
    PlaceHeadUI();

    if (first) AddWaypoint(first);
    goalWaypoint_ = goal;
    // Takes the first waypoint as current before the walk loop starts. With a null first there is
    // no current waypoint, and the loop idles frame by frame.
    ProcessNextWaypoint();
    stateMachine.ChangeState(moveState);
}

void AttackerAgent::ShowHp() {
    auto* bar = headUI.Get();
    if (!bar) return;
    int64_t max = agentEntity.defaultStatus.hp;
    // Both sides become floats before dividing, so 30 of 120 gives 0.25 and not an integer 0. A
    // maximum of zero or less shows an empty bar.
    bar->SetHp(max > 0 ? static_cast<float>(shownHp_) / static_cast<float>(max) : 0.f);
}

// Does nothing without a layer or a head point, or when the bar already lives on this layer. If
// Create gives no bar, the handle stays empty and a later call tries again.
void AttackerAgent::SetHeadUILayer(AgentHpBarLayer* layer) {
    if (!layer || !headUIPosition) return;
    if (headUI && headUILayer_.Get() == layer) return;
    // A bar left on another scene's layer went with it.
    if (auto* old = headUI.Get()) engine::Destroy(&old->GetObject());
    headUILayer_.Reset(layer);
    headUI.Reset(layer->Create(*headUIPosition));
}

// UpdatePositionInView stands last in the condition because it also moves the bar: it runs only
// when the other tests pass, and its result decides whether the bar shows.
void AttackerAgent::PlaceHeadUI() {
    auto* bar = headUI.Get();
    if (!bar) return;
    const AgentHpBarLayer* layer = headUILayer_.Get();
    const engine::Camera* camera = layer ? layer->WorldCamera() : nullptr;
    // Edit mode hides the attackers from the camera, and one still beyond the top of the view
    // is not seen yet: their bars go with them.
    const bool shown = watching_ && !IsDead() && camera && camera->IsActiveAndEnabled() &&
                       engine::LayerMask::Contains(camera->cullingMask, GetObject().Layer()) && bar->UpdatePositionInView();
    if (bar->GetObject().ActiveSelf() != shown) bar->GetObject().SetActive(shown);
}

void AttackerAgent::HideHeadUI() {
    if (auto* bar = headUI.Get(); bar && bar->GetObject().ActiveSelf()) bar->GetObject().SetActive(false);
}

void AttackerAgent::Update() {
    if (!watching_) return;
    // Compares values instead of waiting for a hit, so a change made through SetEntity reaches the
    // bar too.
    if (agentEntity.currentHp != shownHp_) {
        shownHp_ = agentEntity.currentHp;
        ShowHp();
    }
    PlaceHeadUI();
    if (agentAnimator) {
        agentAnimator->MoveAmount = navMeshAgent ? navMeshAgent->Velocity().Length() : 0.f;
        agentAnimator->OnUpdate();
    }
}

void AttackerAgent::EnterMove() {
    Nav::PlaySafe(navMeshAgent);
    // Ends an earlier walk first, so that two loops never steer the same agent.
    ReleaseSource();
    currentStateTokenSource.emplace();
    isAnimationRandomized = false;
    WalkLoop(currentStateTokenSource->Token()).Forget();
}

void AttackerAgent::ExitMove() {
    ReleaseSource();
    Nav::StopSafe(navMeshAgent);
}

// Each pass either waits a frame, takes the next waypoint or leaves for another state. The pause
// test comes before the death test, so a paused walker notices its own death here only after
// resuming; ProcessTakeDamage does not wait for that.
Task<void> AttackerAgent::WalkLoop(CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        // Done once per entry into moveState, and only when the speed Update last stored is above
        // 3; a slower walker keeps its clip where it started.
        if (!isAnimationRandomized && agentAnimator && agentAnimator->MoveAmount > 3.f) {
            isAnimationRandomized = true;
            agentAnimator->MoveRandomClipFrame();
        }
        if (!current_ || pause_) {
            co_await engine::task::NextFrame(token);
            continue;
        }
        if (IsDead()) {
            stateMachine.ChangeState(deadState);
            co_return;
        }
        // Height is ignored, so a waypoint above or below the path still counts. At 0.99 it is
        // reached, at 1.0 the walk goes on.
        float d = Infrastructure::AgentHelper::DistanceXZ(Position(), current_->Position());
        if (d >= ReachDistance) {
            co_await engine::task::NextFrame(token);
            continue;
        }
        // Tested before the notification below, so arriving at the goal raises only the goal
        // event.
        if (current_ == goalWaypoint_) {
            stateMachine.ChangeState(reachGoalState);
            co_return;
        }
        onReachNextWayPointSubject.OnNext(this);
        // A subscriber may have ended this life or changed its state during OnNext; going on would
        // steer an agent that is no longer walking.
        if (token.IsCancellationRequested()) co_return;
        // Queued waypoints go before a new choice. No frame is awaited, so a next waypoint already
        // within reach is passed in the same frame.
        if (HasNextWaypoint()) {
            ProcessNextWaypoint();
            continue;
        }
        // Without a service, or when it offers nothing, the attacker heads straight for the goal.
        Waypoint* w = waypointServiceRef
                          ? waypointServiceRef->SelectNextWaypoint(current_->logicalPosition, moveStrategy)
                          : goalWaypoint_;
        if (!w) w = goalWaypoint_;
        if (w) {
            AddWaypoint(w);
            // Queues the linked waypoint behind the chosen one, so the next arrival follows it
            // without asking the service again.
            if (w->CanMoveNextLine()) AddWaypoint(w->NextWaypoint());
            ProcessNextWaypoint();
        }
        co_await engine::task::NextFrame(token);
    }
}

void AttackerAgent::ProcessNextWaypoint() {
    // An empty queue leaves the current waypoint and destination as they were.
    if (waypointQueue.empty()) return;
    current_ = waypointQueue.front();
    waypointQueue.pop_front();
    if (current_) Nav::SetDestinationSafe(navMeshAgent, current_->Position());
}

void AttackerAgent::StopMoving() {
    if (IsDead()) return;
    pause_ = true;
    Nav::StopSafe(navMeshAgent);
}

void AttackerAgent::ReStartMoving() {
    // Cleared even for a dead attacker, while navigation restarts only for a living one.
    pause_ = false;
    // Once dying, the body stays where it fell.
    if (IsDead()) return;
    Nav::PlaySafe(navMeshAgent);
}

// Freezes the animation alone; StopMoving is what halts the walk.
void AttackerAgent::PauseMotion() {
    if (agentAnimator) agentAnimator->Pause();
}
void AttackerAgent::ResumeMotion() {
    if (agentAnimator) agentAnimator->Resume();
}

void AttackerAgent::ProcessTakeDamage(int64_t attack) {
    // Keeps further hits on a dying attacker from entering deadState again and starting a second
    // death sequence.
    if (IsDead()) return;
    // Defence is subtracted whole: attack 12 against 5 takes 7 points, while attack 5 or less
    // changes nothing and plays no effect.
    int64_t damage = attack - agentEntity.defaultStatus.def;
    if (damage <= 0) return;
    agentEntity.currentHp -= damage;
    if (effectPlayer) {
        effectPlayer->PlayTakenDamage();
        effectPlayer->PlayDamageFlash();
    }
    if (IsDead()) stateMachine.ChangeState(deadState);
}

void AttackerAgent::EnterDead() {
    HideHeadUI();
    // It never walks again, whatever resumes the battle later.
    Nav::StopSafe(navMeshAgent);
    Nav::ResetPathSafe(navMeshAgent);
    // Leaving moveState releases the walk's source, so the death sequence needs one of its own for
    // OnDisable and OnBeforeReturn to cancel.
    if (!currentStateTokenSource) currentStateTokenSource.emplace();
    DeadFlow(currentStateTokenSource->Token()).Forget();
}

Task<void> AttackerAgent::DeadFlow(CancellationToken token) {
    co_await engine::task::NextFrame(token);
    float t = agentAnimator ? agentAnimator->GetEventTime(AnimationEventKind::DieDown) : 0.f;
    // Both run side by side on the same token, and neither is awaited: the visual event comes
    // after t seconds, the logical one after the whole animation and effect.
    VisualDead(t, token).Forget();
    LogicalDead(t, token).Forget();
}

Task<void> AttackerAgent::VisualDead(float t, CancellationToken token) {
    co_await engine::task::Delay(t, token);
    onVisualDeadSubject.OnNext(agentEntity);
}

Task<void> AttackerAgent::LogicalDead(float t, CancellationToken token) {
    ::Pellmora::Boss::Domain::BattleEvent battleEvent;
    battleEvent.EventKind = ::Pellmora::Boss::Domain::BattleEventKind::EnemyDieDown;
    battleEvent.TargetTransform = effectPlayer ? effectPlayer->DieEffectTarget() : &GetTransform();
    battleEvent.ActionTime = t;
    // Without an effect player the event time stands in for the effect's length, so the visual
    // event is out before the object is switched off.
    float effect = effectPlayer ? effectPlayer->PlayDieEnemy(battleEvent) : t;
    if (agentAnimator) agentAnimator->PlayDie();
    // The animator needs a frame to enter the die state; read at once, the length could be that of
    // the state before it.
    co_await engine::task::NextFrame(token);
    float length = agentAnimator ? agentAnimator->CurrentStateLengthSec() : 0.f;
    // The longer one decides: a 1.2 second clip with a 0.8 second effect waits 1.2.
    co_await engine::task::Delay(std::max(length, effect), token);
    // The fade's last step runs after this frame's update: let it finish before the body goes.
    co_await engine::task::NextFrame(token);
    onLogicalDeadSubject.OnNext(agentEntity);
    // Comes last because it leads to OnDisable, which cancels the token this coroutine runs on.
    GetObject().SetActive(false);
}

void AttackerAgent::SetBossScale() {
    if (bossScale) bossScale->SetIsBoss(true);
}
void AttackerAgent::ResetBossScale() {
    if (bossScale) bossScale->SetIsBoss(false);
}
void AttackerAgent::SetBossEffect() {
    if (effectPlayer) effectPlayer->SetIsBoss(true);
}
void AttackerAgent::ResetBossEffect() {
    if (effectPlayer) effectPlayer->SetIsBoss(false);
}

void AttackerAgent::StopStateEnter() {
    if (!currentStateTokenSource) return;
    currentStateTokenSource->Cancel();
    currentStateTokenSource->Dispose();
}

// Layers are set per object, so the whole tree under the attacker has to be walked.
void AttackerAgent::SetLayerRecursive(engine::Object& o, int layer) {
    o.SetLayer(layer);
    for (engine::Object* c : o.Children()) SetLayerRecursive(*c, layer);
}

void AttackerAgent::OnBeforeRent() {
    // Counted here and again on return: the first life has id 1, the waiting copy 2, the next life
    // 3. A shot that remembered 1 matches neither of the others.
    ++rentId_;
    rentSource_.emplace();
    SetLayerRecursive(GetObject(), attackAgentLayer);
    if (navMeshAgent) navMeshAgent->SetEnabled(true);
}

// The pool calls this while the copy is still active and deactivates it afterwards. Whatever a
// life can change has to be put back here, or the next one inherits it.
void AttackerAgent::OnBeforeReturn() {
    waypointQueue.clear();
    moveStrategy = WaypointService::Strategy::Random;
    stateMachine.Clear();
    current_ = nullptr;
    goalWaypoint_ = nullptr;
    ReleaseSource();
    // Clears the subscriptions but keeps the container usable for the next life; OnDestroy
    // disposes it for good.
    Disposables.Clear();
    watching_ = false;
    pause_ = false;
    // Stop and path reset must come before the agent is disabled, since the Safe calls do nothing
    // on a disabled one.
    Nav::StopSafe(navMeshAgent);
    Nav::ResetPathSafe(navMeshAgent);
    if (navMeshAgent) navMeshAgent->SetEnabled(false);
    HideHeadUI();
    if (auto* bar = headUI.Get()) bar->ResetHp();
    SetLayerRecursive(GetObject(), pooledObjectLayer);
    ResetBossScale();
    ResetBossEffect();
    // Shots at this life, its flash and its death sequence end here.
    if (rentSource_) {
        rentSource_->Cancel();
        rentSource_.reset();
    }
    if (effectPlayer) effectPlayer->OnBeforeReturn();
    if (agentAnimator) {
        // A life that ended while its motion was paused would otherwise hand a frozen animator to
        // the next.
        agentAnimator->Resume();
        agentAnimator->ResetPose();
    }
    // A later life must not be hit by a shot aimed at this one.
    ++rentId_;
}

void AttackerAgent::OnDisable() {
    ReleaseSource();
    HideHeadUI();
}

void AttackerAgent::OnDestroy() {
    ReleaseSource();
    Disposables.Dispose();
    // The bar is a child of the layer's canvas and not of the attacker, so it would outlive its
    // owner unless destroyed here.
    if (auto* bar = headUI.Get()) engine::Destroy(&bar->GetObject());
}

}  // namespace Pellmora::World::TowerDefense::Presentation
