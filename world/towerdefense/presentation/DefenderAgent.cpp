/*
 * Runs a defender as three states: stopped, searching and attacking. Entering search or attack
 * starts coroutines on the token of currentStateTokenSource, and leaving cancels them. Searching
 * scans once a frame and hands its find to the attack, which repeats delay, swing, hit and rest
 * until the target is gone and then returns to searching. Animation events reach the attack
 * through attackEventFired_, while effectSource_ times the slash flash separately so that a state
 * change does not interrupt it.
 */
#include "world/towerdefense/presentation/DefenderAgent.h"

#include <algorithm>
#include <span>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/task/Awaitables.h"
#include "world/towerdefense/infrastructure/AgentHelper.h"
#include "world/towerdefense/presentation/AttackerAgent.h"

namespace Pellmora::World::TowerDefense::Presentation {

using engine::task::CancellationToken;
using engine::task::Task;

namespace {
// CurrentStateName returns a reference, so its fallback must be an object that outlives the call.
const std::string NoState;
// The battle's own clock: scaled frame time, standing still at time scale 0.
double GameNow() { return engine::Engine::Current().Time().time; }

void Release(std::optional<engine::task::CancellationTokenSource>& source) {
    if (!source) return;
    // The source is moved out and the member emptied before Cancel, so code that runs during the
    // cancellation finds no source and may create a new one without it being disposed here.
    auto s = std::move(*source);
    source.reset();
    s.Cancel();
    s.Dispose();
}
}  // namespace

DefenderAgent::DefenderAgent() {
    stopState = std::make_shared<FiniteStateMachine::State>("stopState");
    searchState = std::make_shared<FiniteStateMachine::State>("searchState");
    attackState = std::make_shared<FiniteStateMachine::State>("attackState");
    searchState->Enter = [this] { EnterSearch(); };
    searchState->Exit = [this] { ReleaseSource(); };
    attackState->Enter = [this] { EnterAttack(); };
    attackState->Exit = [this] { ReleaseSource(); };
}

DefenderAgent::~DefenderAgent() {
    ReleaseSource();
    CancelShots();
}

const std::string& DefenderAgent::CurrentStateName() const {
    return stateMachine.CurrentState() ? stateMachine.CurrentState()->Name() : NoState;
}

void DefenderAgent::ReleaseSource() { Release(currentStateTokenSource); }
void DefenderAgent::CancelShots() {
    Release(effectSource_);
    // Cancelling also stops a pending HideSlashLater, so the flash has to be switched off here or
    // it would stay visible.
    if (slashFlash) slashFlash->SetActive(false);
}

float DefenderAgent::AttackRangeLength() const { return battleSettings.AttackRangeValue(agentEntity.attackRange); }

void DefenderAgent::StartDefense() {
    agentEntity.ResetHp();
    // An attacking defender is sent back to searching, while one already searching keeps its
    // running loop. The hit points are reset either way.
    if (stateMachine.CurrentState() != searchState) stateMachine.ChangeState(searchState);
}

void DefenderAgent::StopDefense() {
    if (stateMachine.CurrentState() != stopState) stateMachine.ChangeState(stopState);
}

void DefenderAgent::PauseMotion() {
    // Saved before the reset, since afterwards only the forward rotation would be left to save.
    // ResumeMotion restores this value, so the two calls have to alternate.
    rotationCache = GetTransform().Rotation();
    ResetDefenderAngles();
    if (effectPlayer) effectPlayer->SetPause(true);
    if (agentAnimator) agentAnimator->Pause();
}

void DefenderAgent::ResumeMotion() {
    GetTransform().SetRotation(rotationCache);
    if (effectPlayer) effectPlayer->SetPause(false);
    if (agentAnimator) agentAnimator->Resume();
}

void DefenderAgent::ResetDefenderAngles() { GetTransform().SetRotation(engine::Quat::LookRotation(engine::Vec3::Forward())); }

AttackerAgent* DefenderAgent::FindMostCloseAttackTarget(float rangeLength) {
    engine::Vec3 me = Position();
    // A coarse query with the fixed radius of 50 and room for 100 colliders; the loop below
    // narrows it to the real range. A range above 50 therefore finds nothing further out.
    int n = engine::Physics::OverlapSphereNonAlloc(me, InRange, std::span<engine::Collider*>(raycastResultBuffer),
                                                   static_cast<int>(attackTargetLayer));
    AttackerAgent* best = nullptr;
    float bestZ = 0;
    float sqrRange = rangeLength * rangeLength;
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = raycastResultBuffer[static_cast<size_t>(i)];
        if (!c) continue;
        engine::Vec3 p = c->GetTransform().Position();
        // Squares are compared to spare a root: with a range of 5, an attacker 3 and 4 away on the
        // two axes gives 25, which is not above 25 and still counts.
        if (Infrastructure::AgentHelper::SqrMagnitudeXZ(me, p) > sqrRange) continue;
        auto* a = c->GetObject().GetComponentInParent<AttackerAgent>();
        if (!a || a->IsDead()) continue;
        float z = p.z;
        // Strictly smaller: among equal z the query's order decides.
        if (!best || z < bestZ) {
            best = a;
            bestZ = z;
        }
    }
    return best;
}

void DefenderAgent::EnterSearch() {
    ReleaseSource();
    currentStateTokenSource.emplace();
    SearchLoop(currentStateTokenSource->Token()).Forget();
}

Task<void> DefenderAgent::SearchLoop(CancellationToken token) {
    float range = AttackRangeLength();
    while (!token.IsCancellationRequested()) {
        AttackerAgent* target = FindMostCloseAttackTarget(range);
        if (target) {
            // Set before the state change because entering the attack starts TurnLoop, which reads
            // it. The change also cancels this loop's own token, hence the immediate return.
            attackTarget.Reset(target);
            stateMachine.ChangeState(attackState);
            co_return;
        }
        co_await engine::task::NextFrame(token);
    }
}

void DefenderAgent::EnterAttack() {
    // Leaving the search emptied the source, so a new one is made here. effectSource_ is kept from
    // attack to attack until CancelShots drops it.
    if (!currentStateTokenSource) currentStateTokenSource.emplace();
    if (!effectSource_) effectSource_.emplace();
    AttackLoop(currentStateTokenSource->Token()).Forget();
    TurnLoop(currentStateTokenSource->Token()).Forget();
}

Task<void> DefenderAgent::TurnLoop(CancellationToken token) {
    while (!token.IsCancellationRequested() && agentAnimator) {
        if (AttackerAgent* t = attackTarget.Get()) {
            engine::Vec3 dir = Infrastructure::AgentHelper::LookVectorXZ(Position(), t->Position());
            // An attacker on the same spot gives no direction to look in, so the rotation is left
            // as it is.
            if (dir.SqrLength() > 1e-6f) {
                engine::Quat look = engine::Quat::LookRotation(dir);
                // Covers a fifth of the remaining angle per frame: from 90 degrees off to 72, then
                // to 57.6.
                GetTransform().SetRotation(engine::Quat::Slerp(GetTransform().Rotation(), look, 0.2f));
            }
        }
        co_await engine::task::NextFrame(token);
    }
}

// The hit lands on the attack frame; an animation without one (or a missed event) waits no
// longer than the frame's authored time.
Task<void> DefenderAgent::WaitAttackEvent(CancellationToken token) {
    float limit = agentAnimator ? agentAnimator->GetEventTime(AnimationEventKind::Attack) : 0.f;
    double waited = 0;
    // With a limit of 0.5 and frames of 0.2 seconds this ends after the third frame, or earlier
    // once the event sets the flag. Without an animator the limit is 0 and it returns at once.
    while (!attackEventFired_ && waited < limit) {
        co_await engine::task::NextFrame(token);
        waited += engine::Engine::Current().Time().deltaTime;
    }
}

Task<void> DefenderAgent::AttackLoop(CancellationToken token) {
    float range = AttackRangeLength();
    float maxDelay = battleSettings.AttackLoopDelaySecMax();
    while (!token.IsCancellationRequested() && agentAnimator) {
        co_await engine::task::Delay(engine::random::Range(0.f, maxDelay), token);
        // Chosen anew after each delay, because the earlier target may have died or walked out of
        // range meanwhile.
        AttackerAgent* target = FindMostCloseAttackTarget(range);
        if (!target) {
            attackTarget.Reset();
            stateMachine.ChangeState(searchState);
            co_return;
        }
        attackTarget.Reset(target);
        // Handle, life number and attack value are fixed before the first wait, so the hit uses
        // the strength the swing began with.
        engine::Handle<AttackerAgent> handle(target);
        uint64_t rent = target->RentId();
        int64_t atk = agentEntity.defaultStatus.atk;

        attackStartedAt_ = GameNow();
        ++attackCount_;
        agentAnimator->PlayAttack();
        // Cleared once the new clip has been started, so an event left from the previous swing
        // cannot land this hit early.
        attackEventFired_ = false;
        if (agentEntity.attackRange == ::Pellmora::AttackRange::Long) {
            co_await engine::task::NextFrame(token);
            co_await WaitAttackEvent(token);
            // The hit lands when the shot arrives, and only on the life it was fired at.
            if (AttackerAgent* t = handle.Get(); t && t->RentId() == rent && effectPlayer) {
                // The callback captures only values, not the defender, and checks the life number
                // again because the target can change during the flight.
                effectPlayer->PlayShot(
                    &t->GetTransform(),
                    [handle, rent, atk] {
                        if (AttackerAgent* hit = handle.Get(); hit && hit->RentId() == rent) hit->ProcessTakeDamage(atk);
                    },
                    t->RentToken());
            }
        } else {
            PlaySlash();
            co_await engine::task::NextFrame(token);
            co_await WaitAttackEvent(token);
            AttackerAgent* t = handle.Get();
            if (t && t->RentId() == rent) t->ProcessTakeDamage(atk);
        }

        // An attack takes a second of game time from its start, however quick its clip; the
        // swing is counted on the battle's clock, so a faster speed, a long frame or a stand-still
        // changes nothing in game time.
        const double rest = 1.0 - (GameNow() - attackStartedAt_);
        if (rest > 0) {
            auto pause = engine::task::Delay(rest, token);
            co_await pause;
        }

        AttackerAgent* t = handle.Get();
        bool stillThere = t && t->RentId() == rent && !t->IsDead() &&
                          Infrastructure::AgentHelper::SqrMagnitudeXZ(Position(), t->Position()) <= range * range;
        if (!stillThere) {
            attackTarget.Reset();
            stateMachine.ChangeState(searchState);
            co_return;
        }
    }
}

void DefenderAgent::PlaySlash() {
    if (effectPlayer) effectPlayer->PlaySlash();
    // Without effectSource_ nothing could hide the flash later, so it is not shown at all.
    if (!slashFlash || !effectSource_) return;
    slashFlash->SetActive(true);
    HideSlashLater(effectSource_->Token()).Forget();
}

Task<void> DefenderAgent::HideSlashLater(CancellationToken token) {
    co_await engine::task::Delay(0.15, token);
    if (slashFlash) slashFlash->SetActive(false);
}

void DefenderAgent::OnBeforeRent() {
    stateMachine.Clear();
    // A copy is rented many times but subscribes once; the flag survives returns to the pool, and
    // the subscription ends in OnDestroy.
    if (!attackEventConnected_ && animationEventTrigger) {
        attackEventConnected_ = true;
        attackEventSubscription_ = animationEventTrigger->OnEventAsObservable().Subscribe([this](AnimationEventKind kind) {
            if (kind == AnimationEventKind::Attack) attackEventFired_ = true;
        });
    }
    if (effectPlayer) effectPlayer->SetPause(false);
}

void DefenderAgent::OnBeforeReturn() {
    attackTarget.Reset();
    stateMachine.Clear();
    // Releasing an empty source does nothing, so this, OnDisable and the destructor may all run
    // for the same life.
    ReleaseSource();
    CancelShots();
    // Its shots in flight end with it.
    if (effectPlayer) {
        effectPlayer->OnBeforeReturn();
        effectPlayer->SetPause(false);
    }
    if (agentAnimator) {
        agentAnimator->Resume();
        agentAnimator->ResetPose();
    }
}

void DefenderAgent::OnDisable() {
    ReleaseSource();
    CancelShots();
}

void DefenderAgent::OnDestroy() {
    // The subscribed lambda holds a bare pointer to this defender, so it must be gone before the
    // object is.
    attackEventSubscription_.Dispose();
    ReleaseSource();
    CancelShots();
}

}  // namespace Pellmora::World::TowerDefense::Presentation
