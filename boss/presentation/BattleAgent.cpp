/*
 * Runs one unit of the boss battle as a state machine: it walks in, searches, approaches, attacks
 * and dies, or is sent to the end or victory state by a call from outside. Fixed updates step the
 * machine, while attack and death advance in routines that stop and go on with pause and resume.
 * The states share attackTarget and keep their subscriptions in stateMachineDisposable, which the
 * Init, Approach and Attack exits clear. Idle and run requests are queued and carried out at the
 * end of the frame. defaultStatus has to be filled before StartAI, because entering Init copies
 * the hit points from it.
 */
#include "boss/presentation/BattleAgent.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "data/OffsetID.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/rx/FromEvent.h"
#include "engine/rx/FrameStreams.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "shell/BattleEvent.h"

namespace Pellmora::Boss::Presentation {

using engine::RigidbodyConstraints;
using engine::Vec3;
using engine::task::Routine;
using engine::task::Task;
using Infrastructure::AnimationEventKind;

namespace {

// CurrentStateName returns a reference, so the name it gives before any state is entered needs
// storage that outlives the call.
const std::string NoState;
constexpr int HappyFace = 3;
constexpr float CrossFadeTime = 0.2f;
// A swing whose Attack event never comes (a clip without one, a missed transition) still lands
// once the authored hit moment has passed by this much.
constexpr float AttackEventGraceSec = 0.25f;
// A shot flies at this speed and never takes longer than the cap.
constexpr float ShotTravelSpeed = 10;
constexpr float ShotTravelCapSec = 0.8f;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

// Attack and Victory hold the unit on its spot but let it turn about Y; Move also frees X and Z.
// KeepApart reads the X flag to tell whether a unit may be shifted, so a change here also changes
// who steps aside.
RigidbodyConstraints BattleAgent::ConstraintsOf(FreezeMode mode) {
    switch (mode) {
        case FreezeMode::All: return RigidbodyConstraints::FreezeAll;
        case FreezeMode::Attack:
        case FreezeMode::Victory:
            return RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotationX |
                   RigidbodyConstraints::FreezeRotationZ;
        case FreezeMode::Move:
            return RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                   RigidbodyConstraints::FreezeRotationZ;
    }
    return RigidbodyConstraints::FreezeAll;
}

BattleAgent::BattleAgent() { BindStates(); }

BattleAgent::~BattleAgent() { stateMachineDisposable.Dispose(); }

// The handlers capture a bare this, so the states must not run once the agent is gone. Attack,
// Dead, EndBattle and Victory have no Execute: attack and death progress in their routines instead
// of the fixed step.
void BattleAgent::BindStates() {
    using FiniteStateMachine::State;
    initState = std::make_shared<State>("Init");
    searchState = std::make_shared<State>("Search");
    approachState = std::make_shared<State>("Approach");
    attackState = std::make_shared<State>("Attack");
    deadState = std::make_shared<State>("Dead");
    endBattleState = std::make_shared<State>("EndBattle");
    victoryState = std::make_shared<State>("Victory");

    initState->Enter = [this] { EnterInit(); };
    initState->Execute = [this] { ExecuteInit(); };
    initState->Exit = [this] {
        // Clear ends the zone subscription but leaves the container usable, which it must be, as
        // Approach and Attack put their own subscriptions in it.
        stateMachineDisposable.Clear();
        SetFreeze(FreezeMode::All);
    };
    searchState->Enter = [this] { EnterSearch(); };
    searchState->Execute = [this] { ExecuteSearch(); };
    approachState->Enter = [this] { EnterApproach(); };
    approachState->Execute = [this] { ExecuteApproach(); };
    approachState->Exit = [this] {
        SleepBody();
        SetFreeze(FreezeMode::All);
        stateMachineDisposable.Clear();
    };
    attackState->Enter = [this] { EnterAttack(); };
    attackState->Exit = [this] { ExitAttack(); };
    deadState->Enter = [this] { EnterDead(); };
    endBattleState->Enter = [this] { EnterEndBattle(); };
    victoryState->Enter = [this] { EnterVictory(); };
}

// ---- properties

engine::Transform* BattleAgent::HeadUIPosition() const {
    engine::Object* o = headUIPosition.Get();
    return o ? &o->GetTransform() : &GetTransform();
}

bool BattleAgent::IsHero() const { return id == OffsetID::HeroId; }

// A unit without maximum hit points reads as 0 instead of dividing by zero. The value can fall
// below 0, since TakeDamage subtracts the full blow: 30 of 100 hit for 50 gives -0.2.
float BattleAgent::NormalizedHp() const {
    if (defaultStatus.hp == 0) return 0;
    return static_cast<float>(static_cast<double>(currentHp) / static_cast<double>(defaultStatus.hp));
}

// The point ranges are measured from: the unit's front, not its centre. Both ends of DistanceTo
// use it, so two units with world radius 0.5 that face each other with centres 3 apart are at
// distance 2. Turning a unit therefore changes its distances.
Vec3 BattleAgent::Position() const {
    const engine::Transform& t = GetTransform();
    const engine::CapsuleCollider* capsule = capsuleCollider.Get();
    if (!capsule) return t.Position();
    // A capsule lying along Z reaches forward by most of its length; one standing along Y (or,
    // as well, along X) by its radius.
    if (capsule->direction == 2) return t.Position() + capsule->center + t.Forward() * (0.6f * capsule->height);
    return t.Position() + t.Forward() * capsule->WorldRadius();
}

// Play time of the die state at its own speed: a clip of 1.2 s at speed 1.5 takes 0.8 s. A speed
// of zero or less counts as 1, and a missing model animator, controller or state gives 0.
float BattleAgent::DieClipSeconds() const {
    const ModelAnimator* m = modelAnimator.Get();
    const engine::Animator* animator = m ? m->GetAnimator() : nullptr;
    const auto& controller = animator ? animator->Controller() : nullptr;
    const int die = controller ? controller->FindStateByHash(ModelAnimator::DieHash) : -1;
    if (die < 0) return 0;
    const auto& state = controller->State(die);
    return state.speed > 0 ? state.clip.length / state.speed : state.clip.length;
}

const std::string& BattleAgent::CurrentStateName() const {
    return stateMachine.CurrentState() ? stateMachine.CurrentState()->Name() : NoState;
}

float BattleAgent::DistanceTo(const BattleAgent& other) const { return (other.Position() - Position()).Length(); }

engine::rx::Observable<engine::rx::Unit> BattleAgent::OnDieDownAsObservable() const {
    auto* trigger = animationEventTrigger.Get();
    // Subscribers of a unit without an event trigger get a stream that stays silent, so they need
    // no check of their own.
    if (!trigger) return engine::rx::Observable<engine::rx::Unit>::Never();
    return trigger->OnEventAsObservable().Where([](AnimationEventKind k) { return k == AnimationEventKind::DieDown; }).AsUnitObservable();
}

// Joins the application's own pause with this unit's Pause(), so the attack and death routines
// stop for either. OnResumeAsObservable is its counterpart on the same event with the flag
// reversed.
engine::rx::Observable<engine::rx::Unit> BattleAgent::OnPauseAsObservable() const {
    auto app = engine::rx::FromEvent(engine::Application::OnPause()).Where([](bool paused) { return paused; }).AsUnitObservable();
    return app.Merge(onPauseSubject.AsObservable());
}

engine::rx::Observable<engine::rx::Unit> BattleAgent::OnResumeAsObservable() const {
    auto app = engine::rx::FromEvent(engine::Application::OnPause()).Where([](bool paused) { return !paused; }).AsUnitObservable();
    return app.Merge(onResumeSubject.AsObservable());
}

// ---- lifecycle

void BattleAgent::Start() {
    // A unit started before its first frame is already on its way.
    if (aiStarted_) return;
    SetFreeze(FreezeMode::All);
    PlayIdle();
    if (autoStart) StartAI();
}

void BattleAgent::OnDestroy() {
    stateMachineDisposable.Dispose();
    attackStateExecuteLoop.Cancel();
    attackStateExecuteSubLoop.Cancel();
    deadStateExecuteLoop.Cancel();
    // The handler captures this and would run on a destroyed unit if it stayed. At shutdown the
    // engine may already be gone, hence the HasCurrent check; -1 means that no handler is
    // registered.
    if (endOfFrameHandler_ >= 0 && engine::Engine::HasCurrent()) engine::Engine::Current().RemovePhaseHandler(endOfFrameHandler_);
    endOfFrameHandler_ = -1;
}

// A second call adds neither a second fixed step nor a second handler; it only asks for Init
// again.
void BattleAgent::StartAI() {
    if (!aiStarted_) {
        aiStarted_ = true;
        engine::rx::EveryFixedUpdate()
            .Subscribe([this] {
                // Goes before the state update, so the state measures its distances from the
                // position after any push.
                KeepApart();
                stateMachine.Update();
            })
            .AddTo(*this);
        endOfFrameHandler_ =
            engine::Engine::Current().AddPhaseHandler(engine::Phase::EndOfFrame, [this] { RunAnimationCommand(); });
    }
    ChangeState(initState);
}

void BattleAgent::StopBattle() {
    // A dying unit keeps its state; otherwise EnterEndBattle could queue idle over its death.
    if (InState(deadState)) return;
    ChangeState(endBattleState);
}

void BattleAgent::PlayVictory() { ChangeState(victoryState); }

void BattleAgent::RunAnimationCommand() {
    if (!animationCommand) return;
    auto command = std::move(animationCommand);
    // A moved-from function object may still hold something, so the slot is emptied explicitly.
    // Doing it before the call matters as well: a command queued from inside this one then stays
    // for the next run instead of being wiped.
    animationCommand = nullptr;
    command();
}

void BattleAgent::PlayIdle() {
    Queue([this] {
        if (ModelAnimator* a = modelAnimator.Get()) {
            if (auto* animator = a->GetAnimator()) animator->SetFloat("MoveAmount", 0);
            a->PlayIdle(true, CrossFadeTime);
        }
    });
}

void BattleAgent::PlayRun() {
    Queue([this] {
        if (ModelAnimator* a = modelAnimator.Get()) {
            if (auto* animator = a->GetAnimator()) animator->SetFloat("MoveAmount", 1);
            a->PlayRun(true, CrossFadeTime);
        }
    });
}

void BattleAgent::PlayAttackEffect(BattleAgent*) {
    // Long-range units show no slash; AttackLoop plays their shot once the swing has landed.
    if (attackRangeKind == AttackRange::Long) return;
    if (EffectPlayer* fx = effectPlayer.Get()) fx->PlaySlash();
}

void BattleAgent::PlayShotEffect(BattleAgent* target) {
    EffectPlayer* fx = effectPlayer.Get();
    if (!fx || !target) return;
    // Shots fly from effect player to effect player, which sit at the bodies' middle.
    EffectPlayer* aim = target->effectPlayer.Get();
    fx->PlayShot(aim ? &aim->GetTransform() : &target->GetTransform(), nullptr);
}

void BattleAgent::Log(uint64_t forId, const std::string& message) const {
    if (forId == id) engine::log::Debug(message);
}

// The attack and death routines stop through onPauseSubject, which EnterAttack and EnterDead
// subscribe to. Resume undoes the same parts in the same order, so whatever is added here needs
// its counterpart there.
void BattleAgent::Pause() {
    if (PauseController* p = pauseController.Get()) p->Pause();
    if (EffectPlayer* fx = effectPlayer.Get()) fx->SetPause(true);
    SetEnabled(false);
    onPauseSubject.OnNext();
}

void BattleAgent::Resume() {
    if (PauseController* p = pauseController.Get()) p->Resume();
    if (EffectPlayer* fx = effectPlayer.Get()) fx->SetPause(false);
    SetEnabled(true);
    onResumeSubject.OnNext();
}

// ---- body

void BattleAgent::SetFreeze(FreezeMode mode) {
    if (engine::Rigidbody* body = rigidbodyComponent.Get()) body->SetConstraints(ConstraintsOf(mode));
}

void BattleAgent::SleepBody() {
    if (engine::Rigidbody* body = rigidbodyComponent.Get()) body->Sleep();
}

// Closes a share k of the gap to the wanted velocity at each step. With a fixed step of 0.02 s k
// is 0.2, so a unit of speed 4 goes from rest to 0.8, then to 1.44. The clamp keeps a long step
// from overshooting. The direction is expected to have unit length.
void BattleAgent::MoveAlong(Vec3 direction) {
    engine::Rigidbody* body = rigidbodyComponent.Get();
    if (!body) return;
    const float k = std::clamp(10.f * engine::Time::FixedDeltaTime(), 0.f, 1.f);
    const Vec3 v = body->Velocity();
    body->SetVelocity(v + (direction * moveSpeed - v) * k);
}

// Height is dropped so the unit stays upright. A point straight above, below or on the unit leaves
// no direction to normalise, and the facing is kept.
void BattleAgent::TurnTowards(Vec3 point) {
    Vec3 look = Flat(point - GetTransform().Position());
    if (look.SqrLength() < 1e-8f) return;
    engine::Quat rotation = engine::Quat::LookRotation(look.Normalized());
    if (engine::Rigidbody* body = rigidbodyComponent.Get()) body->MoveRotation(rotation);
    else GetTransform().SetRotation(rotation);
}

// Two measures are at work: the sphere around the transform decides who is a candidate, the
// distance between front points decides who is nearest. A found unit can therefore be farther than
// r by DistanceTo. Without a candidate the result is null and dist is 0.
BattleAgent* BattleAgent::SearchEnemyInRange(float r, float& dist) {
    dist = 0;
    // raycastResults is also filled by KeepApart. Its size caps how many colliders are seen, and
    // its contents hold only until the next query.
    const int n = engine::Physics::OverlapSphereNonAlloc(GetTransform().Position(), r, std::span<engine::Collider*>(raycastResults),
                                                         static_cast<int>(agentLayer));
    const engine::Collider* own = capsuleCollider.Get();
    BattleAgent* best = nullptr;
    float bestDistance = 0;
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = raycastResults[static_cast<size_t>(i)];
        if (!c || c == own) continue;
        auto* other = c->GetObject().GetComponentInParent<BattleAgent>();
        if (!other || other == this || other->IsDead() || other->unitKind == unitKind) continue;
        const float d = DistanceTo(*other);
        // Strictly nearer only: of equal distances the first found stays.
        if (!best || d < bestDistance) {
            best = other;
            bestDistance = d;
        }
    }
    dist = bestDistance;
    return best;
}

void BattleAgent::KeepApart() {
    // Our bodies report contacts but do not push each other; units that run into one another
    // step aside here instead of standing inside each other. A unit held in place holds.
    engine::Rigidbody* body = rigidbodyComponent.Get();
    const engine::CapsuleCollider* own = capsuleCollider.Get();
    // Every freeze mode except Move locks X, so this one flag tells whether the unit is held in
    // place.
    if (!body || !own || IsDead() || engine::HasFlag(body->Constraints(), RigidbodyConstraints::FreezePositionX)) return;
    const float radius = own->WorldRadius();
    const Vec3 me = GetTransform().Position();
    // Units of equal radius touch at two radii between centres, so a search of 2.5 radii takes in
    // those that overlap.
    const int n = engine::Physics::OverlapSphereNonAlloc(me, radius * 2.5f, std::span<engine::Collider*>(raycastResults),
                                                         static_cast<int>(agentLayer));
    Vec3 push{};
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = raycastResults[static_cast<size_t>(i)];
        if (!c || c == own) continue;
        auto* other = c->GetObject().GetComponentInParent<BattleAgent>();
        if (!other || other == this || other->IsDead() || !other->capsuleCollider) continue;
        Vec3 away = Flat(me - other->GetTransform().Position());
        const float apart = radius + other->capsuleCollider->WorldRadius();
        const float d = away.Length();
        if (d >= apart) continue;
        // Two on one spot part sideways, each its own way.
        if (d < 1e-4f) away = Vec3{other->id < id ? 1.f : -1.f, 0, 0};
        // Half the overlap per step: radii of 0.5 at distance 0.8 overlap by 0.2 and give a push
        // of 0.1. The other unit moves in its own step; if it is held in place, the overlap halves
        // from step to step, 0.2, 0.1, 0.05.
        push = push + away.Normalized() * ((apart - d) * 0.5f);
    }
    // Applied once after the loop, so every neighbour is weighed from the same starting position.
    if (push.SqrLength() > 0) GetTransform().SetPosition(me + push);
}

void BattleAgent::OnZoneContact(engine::Collider& other) { zoneSubject.OnNext(&other); }

// ---- damage

void BattleAgent::TakeDamage(BattleAgent& attacker) {
    // A unit already at zero takes no more blows, so this method enters Dead only once.
    if (currentHp <= 0) return;
    const int64_t d = attacker.defaultStatus.atk - defaultStatus.def;
    // Damage is attack minus defence, 50 against 20 costs 30. A weaker attack ends here; an equal
    // one costs nothing but can still show the damage effect below.
    if (d < 0) return;
    currentHp -= d;
    if (currentHp <= 0) {
        // The ordinary damage effect is skipped for the last blow; EnterDead plays the fatal
        // wound.
        ChangeState(deadState);
        return;
    }
    if (attacker.attackRangeKind == AttackRange::Long) return;
    if (EffectPlayer* fx = effectPlayer.Get(); fx && !fx->IsMute()) fx->PlayTakenDamage();
}

// ---- states

void BattleAgent::EnterInit() {
    currentHp = defaultStatus.hp;
    SetFreeze(FreezeMode::Move);
    Queue([this] {
        if (ModelAnimator* a = modelAnimator.Get()) {
            if (auto* animator = a->GetAnimator()) animator->SetFloat("MoveAmount", 1);
            a->PlayRun(false, 0);
        }
    });
    zoneSubject.AsObservable()
        .Where([](engine::Collider* c) { return c && c->GetObject().Tag() == BattleZoneTag; })
        .Subscribe([this](engine::Collider*) {
            // The state is checked on delivery, so a contact that comes late cannot pull the unit
            // back to Search.
            if (InState(initState)) ChangeState(searchState);
        })
        .AddTo(stateMachineDisposable);
}

// The sides walk towards each other, the player along +z and the enemy along -z. An opponent
// already in attack range leads straight to Approach, without the zone contact or Search.
void BattleAgent::ExecuteInit() {
    const Vec3 ahead = unitKind == Domain::UnitKind::Player ? Vec3::Forward() : Vec3{0, 0, -1};
    MoveAlong(ahead);
    float dist = 0;
    if (BattleAgent* target = SearchEnemyInRange(AttackRangeValue(), dist)) {
        attackTarget.Reset(target);
        ChangeState(approachState);
    }
}

// Sets no constraints of its own: Init, Approach and Attack freeze the body fully on exit, so a
// searching unit stands fixed and KeepApart leaves it alone.
void BattleAgent::EnterSearch() {
    SleepBody();
    PlayIdle();
}

void BattleAgent::ExecuteSearch() {
    float dist = 0;
    if (BattleAgent* target = SearchEnemyInRange(BattleAreaRadius, dist)) {
        attackTarget.Reset(target);
        ChangeState(approachState);
    }
}

void BattleAgent::EnterApproach() {
    // Bumping into an opponent on the way makes it the target (the first bump, then a second
    // of rest, so a crowd does not flip the target every step).
    collisionEnterSubject.AsObservable()
        .ThrottleFirst(1.0)
        .Subscribe([this](engine::Collider* c) {
            if (!c) return;
            auto* other = c->GetObject().GetComponentInParent<BattleAgent>();
            if (other && other != this && !other->IsDead() && other->unitKind != unitKind) attackTarget.Reset(other);
        })
        .AddTo(stateMachineDisposable);
    SetFreeze(FreezeMode::Move);
    PlayRun();
}

void BattleAgent::ExecuteApproach() {
    BattleAgent* target = attackTarget.Get();
    // The target may have been destroyed since the last step, in which case the handle gives null.
    if (!target || target->IsDead()) {
        ChangeState(searchState);
        return;
    }
    if (DistanceTo(*target) <= AttackRangeValue()) {
        ChangeState(attackState);
        return;
    }
    // The unit walks to the target's front point but faces its centre, so the two directions
    // differ slightly.
    const Vec3 to = Flat(target->Position() - GetTransform().Position());
    TurnTowards(target->GetTransform().Position());
    if (to.SqrLength() > 1e-8f) MoveAlong(to.Normalized());
}

void BattleAgent::EnterAttack() {
    SleepBody();
    SetFreeze(FreezeMode::Attack);
    attackLoopStopwatch.Reset();
    waitTimeStopwatch.Reset();
    waitTime = 0;
    // Each entry builds new routines, as ExitAttack cancelled the earlier ones. FaceLoop runs
    // beside AttackLoop and keeps the unit turned to its target during the waits.
    attackStateExecuteLoop.Reset([this](Routine& r) { return AttackLoop(r); });
    attackStateExecuteSubLoop.Reset([this](Routine& r) { return FaceLoop(r); });
    attackStateExecuteLoop.Start();
    attackStateExecuteSubLoop.Start();
    attackLoopStopwatch.Start();
    // The loops stand still with the unit and go on where they stood: a wait that was under
    // way keeps only what was left of it.
    OnPauseAsObservable()
        .Subscribe([this] {
            attackStateExecuteLoop.Stop();
            attackStateExecuteSubLoop.Stop();
            attackLoopStopwatch.Stop();
            waitTimeStopwatch.Stop();
        })
        .AddTo(stateMachineDisposable);
    OnResumeAsObservable()
        .Subscribe([this] {
            attackStateExecuteLoop.Start();
            attackStateExecuteSubLoop.Start();
            attackLoopStopwatch.Start();
            // waitTime is above zero only while a delay is under way, because AttackLoop resets it
            // after each one. During the swing this stopwatch stays still.
            if (waitTime > 0) waitTimeStopwatch.Start();
        })
        .AddTo(stateMachineDisposable);
}

void BattleAgent::ExitAttack() {
    SetFreeze(FreezeMode::All);
    // AttackLoop can arrive here itself through ChangeState, cancelling the routine it is running
    // in. That is why it returns right after such a call and checks its token after dealing
    // damage.
    attackStateExecuteLoop.Cancel();
    attackStateExecuteSubLoop.Cancel();
    attackLoopStopwatch.Reset();
    waitTimeStopwatch.Reset();
    waitTime = 0;
    stateMachineDisposable.Clear();
}

// One pass is one attack: random delay, swing, flight of the shot for long range, damage, rest.
// The target is fetched anew after the swing and the flight, since it may be destroyed while the
// routine waits.
Task<void> BattleAgent::AttackLoop(Routine& r) {
    const engine::task::CancellationToken token = r.Token();
    while (!token.IsCancellationRequested()) {
        BattleAgent* target = attackTarget.Get();
        if (!target || target->IsDead()) {
            ChangeState(searchState);
            co_return;
        }
        if (DistanceTo(*target) > AttackRangeValue()) {
            ChangeState(approachState);
            co_return;
        }

        waitTime = engine::random::Range(0.f, battleSettings.AttackLoopDelaySecMax());
        waitTimeStopwatch.Restart();
        auto preDelay = r.Delay(waitTime);
        co_await preDelay;
        waitTime = 0;
        waitTimeStopwatch.Reset();

        // The swing: the blow lands on the clip's Attack event.
        ModelAnimator* animator = modelAnimator.Get();
        if (animator) animator->SetAttack();
        // Counts from the start of the swing, so the random delay above is not part of the attack
        // interval.
        attackLoopStopwatch.Restart();
        PlayAttackEffect(attackTarget.Get());
        // Shared ownership keeps the flag valid for the event handler and the wait condition,
        // whichever lasts longer.
        auto hit = std::make_shared<bool>(false);
        engine::rx::Disposable hitWatch;
        if (auto* trigger = animationEventTrigger.Get()) {
            hitWatch = trigger->OnEventAsObservable().Subscribe([hit](AnimationEventKind k) {
                if (k == AnimationEventKind::Attack) *hit = true;
            });
        }
        // With the Attack event at 0.4 s the blow lands by 0.65 s at the latest. Without an
        // animator the limit is 0.25 s, and without a trigger this limit alone ends the wait.
        const double latest = (animator ? animator->GetEventTime(static_cast<int32_t>(AnimationEventKind::Attack)) : 0.f) +
                              AttackEventGraceSec;
        auto landed = [hit, latest, this] { return *hit || attackLoopStopwatch.Elapsed() >= latest; };
        auto swing = r.WaitUntil(landed);
        co_await swing;
        hitWatch.Dispose();

        target = attackTarget.Get();
        if (target && attackRangeKind == AttackRange::Long) {
            PlayShotEffect(target);
            // A target 5 away is reached in 0.5 s; from 8 on the cap of 0.8 s holds.
            waitTime = std::min(DistanceTo(*target) / ShotTravelSpeed, ShotTravelCapSec);
            waitTimeStopwatch.Restart();
            auto flight = r.Delay(waitTime);
            co_await flight;
            waitTime = 0;
            waitTimeStopwatch.Reset();
            target = attackTarget.Get();
        }
        // A target destroyed meanwhile is null here, and one that is merely dead is ignored by
        // TakeDamage.
        if (target) target->TakeDamage(*this);
        // The blow may have ended the battle, and with it this state.
        if (token.IsCancellationRequested()) co_return;

        const double rest = AttackIntervalTimeSec - attackLoopStopwatch.Elapsed();
        // What is left of the interval: 2 s with 0.7 s used would leave 1.3 s. A swing and flight
        // longer than the interval give 0, not a negative wait. The next pass adds a new random
        // delay on top.
        waitTime = static_cast<float>(std::max(rest, 0.0));
        waitTimeStopwatch.Restart();
        auto cycleRest = r.Delay(waitTime);
        co_await cycleRest;
        waitTime = 0;
        waitTimeStopwatch.Reset();
    }
}

Task<void> BattleAgent::FaceLoop(Routine& r) {
    const engine::task::CancellationToken token = r.Token();
    while (!token.IsCancellationRequested()) {
        BattleAgent* target = attackTarget.Get();
        // Only stops turning; leaving the state is up to AttackLoop, which makes the same check.
        if (!target || target->IsDead()) co_return;
        TurnTowards(target->GetTransform().Position());
        auto next = r.NextFrame();
        co_await next;
    }
}

void BattleAgent::EnterDead() {
    // The death is told first, before anything shows it.
    onDeadSubject.OnNext(id);
    SleepBody();
    ModelAnimator* animator = modelAnimator.Get();
    if (animator) animator->SetDie();
    float t = 0;
    if (EffectPlayer* fx = effectPlayer.Get()) {
        // t becomes the longest effect time, the wound or, for an enemy, the death effect too. It
        // stays 0 without an effect player.
        t = fx->PlayFatalWound();
        if (unitKind == Domain::UnitKind::Enemy) {
            Domain::BattleEvent e;
            e.EventKind = Domain::BattleEventKind::EnemyDieDown;
            e.ActionTime = animator ? animator->GetEventTime(static_cast<int32_t>(AnimationEventKind::DieDown)) : 0.f;
            e.TargetTransform = fx->DieEffectTarget();
            t = std::max(t, fx->PlayDieEnemy(e));
        }
    }
    // Started before the routine, so the frame DeadLoop waits first counts towards the fall.
    deadTimeStopwatch.Restart();
    // Dead has no Exit, so these subscriptions last until OnDestroy disposes the container.
    OnPauseAsObservable()
        .Subscribe([this] {
            deadTimeStopwatch.Stop();
            deadStateExecuteLoop.Stop();
        })
        .AddTo(stateMachineDisposable);
    OnResumeAsObservable()
        .Subscribe([this] {
            deadTimeStopwatch.Start();
            deadStateExecuteLoop.Start();
        })
        .AddTo(stateMachineDisposable);
    deadStateExecuteLoop.Reset([this, t](Routine& r) { return DeadLoop(r, t); });
    deadStateExecuteLoop.Start();
}

Task<void> BattleAgent::DeadLoop(Routine& r, float effectSeconds) {
    // One frame lets the animator take up the die trigger; read at once, its state would still be
    // the one before the death.
    auto settle = r.NextFrame();
    co_await settle;
    // The fall lasts as long as the die clip (whether it is still blending in or already
    // playing) or the effects, whichever is longer, counted in game time.
    double duration = effectSeconds;
    if (ModelAnimator* a = modelAnimator.Get()) {
        // During the blend the current state is still the old one, so the next state's length is
        // weighed too: effects 0.7 s, old clip 1.0 s and die clip 1.6 s give 1.6 s.
        duration = std::max<double>(duration, a->GetCurrentAnimatorStateInfo(0).length);
        if (auto* animator = a->GetAnimator(); animator && animator->IsInTransition(0))
            duration = std::max<double>(duration, animator->GetNextAnimatorStateInfo(0).length);
    }
    auto over = [this, duration] { return deadTimeStopwatch.Elapsed() >= duration; };
    auto fall = r.WaitUntil(over);
    co_await fall;
    // Has to precede Destroy, so that listeners still find a whole unit.
    onPreDestroySubject.OnNext();
    engine::Destroy(&GetObject());
}

void BattleAgent::EnterEndBattle() {
    ModelAnimator* a = modelAnimator.Get();
    // A swing already under way may play out, though ExitAttack has cancelled its loop and it
    // lands no blow.
    if (!a || !a->IsAttack()) PlayIdle();
}

void BattleAgent::EnterVictory() {
    // This mode leaves rotation about Y free, which the turn below needs.
    SetFreeze(FreezeMode::Victory);
    if (IsHero())
        if (HeroModel* hero = heroModel.Get()) hero->SetFace(HappyFace);
    // Turns round to the camera, which looks along +z from behind the player's side.
    engine::tween::Rotate(GetTransform(), engine::Quat::LookRotation(Vec3{0, 0, -1}, Vec3::Up()).EulerAngles(), victoryTurnDurationSec)
        .SetLink(GetObject());
    if (ModelAnimator* animator = modelAnimator.Get()) animator->PlaySpell(false, 0);
}

}  // namespace Pellmora::Boss::Presentation
