#pragma once
// One unit of the boss battle: the hero, a minion, the boss or one of the boss's minions. A
// physics body with a capsule, an animated model and an effect player, driven by a state machine
// of seven states ticked at every physics step: it runs onto the field, searches the nearest
// living unit of the other side, approaches it, attacks it in a timed loop until it dies or
// leaves reach, and dies when its hit points reach 0. Every wait of the unit is in game time, so
// double speed doubles the pace and a time scale of 0 stands the battle still.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "boss/domain/UnitKind.h"
#include "boss/presentation/GameStopwatch.h"
#include "boss/presentation/PauseController.h"
#include "data/AttackRange.h"
#include "data/Status.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Routine.h"
#include "shell/AnimationEventTrigger.h"
#include "shell/BattleSettings.h"
#include "shell/EffectPlayer.h"
#include "shell/FiniteStateMachine.h"
#include "shell/HeroModel.h"
#include "shell/ModelAnimator.h"

namespace Pellmora::Boss::Presentation {

class BattleAgent : public engine::Component, public engine::PhysicsEventReceiver {
public:
    // Which axes of the body are locked in each phase.
    enum class FreezeMode { All = 0, Attack = 1, Move = 2, Victory = 3 };
    static engine::RigidbodyConstraints ConstraintsOf(FreezeMode mode);

    // Search radius of "Search".
    static constexpr float BattleAreaRadius = 50;
    // Length of one attack cycle, in game seconds.
    static constexpr float AttackIntervalTimeSec = 1;
    // The tag of the trigger volume whose entry starts the search.
    static constexpr const char* BattleZoneTag = "BossBattleZone";
    static constexpr int RaycastBufferSize = 100;

    BattleAgent();
    ~BattleAgent() override;

    // Set in the template.
    Domain::UnitKind unitKind = Domain::UnitKind::Player;
    uint64_t id = 0;
    AttackRange attackRangeKind = AttackRange::Close;
    float moveSpeed = 4;
    uint32_t agentLayer = 1024;
    engine::Handle<ModelAnimator> modelAnimator;
    engine::Handle<Infrastructure::AnimationEventTrigger> animationEventTrigger;
    engine::Handle<EffectPlayer> effectPlayer;
    engine::Handle<PauseController> pauseController;
    engine::Handle<engine::Rigidbody> rigidbodyComponent;
    engine::Handle<engine::CapsuleCollider> capsuleCollider;
    engine::Handle<engine::Object> headUIPosition;
    BattleSettings battleSettings = BattleSettings::Default();
    engine::Handle<HeroModel> heroModel;
    float victoryTurnDurationSec = 0.4f;
    bool autoStart = false;

    // Given by the stage before the battle starts (hit points, attack, defence).
    ::Pellmora::Status defaultStatus;
    int64_t currentHp = 0;
    engine::Handle<BattleAgent> attackTarget;

    uint64_t Id() const { return id; }
    Domain::UnitKind UnitKind() const { return unitKind; }
    engine::Transform* HeadUIPosition() const;
    bool IsHero() const;
    bool IsDead() const { return currentHp <= 0; }
    // Hit points left over the starting ones; 0 when the unit started with none.
    float NormalizedHp() const;
    float AttackRangeValue() const { return battleSettings.AttackRangeValue(attackRangeKind); }
    // The front point of the capsule, where distances between units are measured from.
    engine::Vec3 Position() const;
    // Game seconds the die clip lasts; 0 without one.
    float DieClipSeconds() const;
    // "Init", "Search", ... or empty before the battle.
    const std::string& CurrentStateName() const;

    engine::rx::Observable<uint64_t> OnDeadAsObservable() const { return onDeadSubject.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> OnPreDestroyAsObservable() const { return onPreDestroySubject.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> OnDieDownAsObservable() const;
    engine::rx::Observable<engine::rx::Unit> OnPauseAsObservable() const;
    engine::rx::Observable<engine::rx::Unit> OnResumeAsObservable() const;

    void StartAI();
    // Leaves the battle, unless the unit is already dead.
    void StopBattle();
    void PlayVictory();
    void SetDefaultStatus(const ::Pellmora::Status& status) { defaultStatus = status; }
    void TakeDamage(BattleAgent& attacker);
    void Pause();
    void Resume();
    // Queued for the end of the frame; a later command of the same frame replaces the earlier.
    void PlayIdle();
    void PlayRun();
    void PlayAttackEffect(BattleAgent* target);
    void PlayShotEffect(BattleAgent* target);
    void Log(uint64_t forId, const std::string& message) const;

    // The nearest living opponent within radius r (none: null); dist gets its distance.
    BattleAgent* SearchEnemyInRange(float r, float& dist);

protected:
    void Start() override;
    void OnDestroy() override;

    void OnTriggerEnter(engine::Collider& other) override { OnZoneContact(other); }
    void OnTriggerStay(engine::Collider& other) override { OnZoneContact(other); }
    void OnCollisionEnter(const engine::Collision& collision) override { collisionEnterSubject.OnNext(collision.collider); }

private:
    void BindStates();
    void ChangeState(const FiniteStateMachine::StatePtr& state) { stateMachine.ChangeState(state); }
    bool InState(const FiniteStateMachine::StatePtr& state) const { return stateMachine.CurrentState() == state; }
    void SetFreeze(FreezeMode mode);
    void SleepBody();
    void MoveAlong(engine::Vec3 direction);
    void TurnTowards(engine::Vec3 point);
    void OnZoneContact(engine::Collider& other);
    void KeepApart();
    void Queue(std::function<void()> command) { animationCommand = std::move(command); }
    void RunAnimationCommand();
    float DistanceTo(const BattleAgent& other) const;

    void EnterInit();
    void ExecuteInit();
    void EnterSearch();
    void ExecuteSearch();
    void EnterApproach();
    void ExecuteApproach();
    void EnterAttack();
    void ExitAttack();
    void EnterDead();
    void EnterEndBattle();
    void EnterVictory();

    engine::task::Task<void> AttackLoop(engine::task::Routine& r);
    engine::task::Task<void> FaceLoop(engine::task::Routine& r);
    engine::task::Task<void> DeadLoop(engine::task::Routine& r, float effectSeconds);

    std::array<engine::Collider*, RaycastBufferSize> raycastResults{};

    FiniteStateMachine::StatePtr initState, searchState, approachState, attackState, deadState, endBattleState, victoryState;
    FiniteStateMachine::StateMachine stateMachine;
    engine::rx::CompositeDisposable stateMachineDisposable;

    engine::rx::Subject<engine::rx::Unit> onPauseSubject, onResumeSubject;
    engine::rx::Subject<uint64_t> onDeadSubject;
    engine::rx::Subject<engine::rx::Unit> dieDownSubject;  // made for the template's use, never sent
    engine::rx::Subject<engine::rx::Unit> onPreDestroySubject;
    engine::rx::Subject<engine::Collider*> zoneSubject;
    engine::rx::Subject<engine::Collider*> collisionEnterSubject;

    GameStopwatch attackLoopStopwatch, waitTimeStopwatch, deadTimeStopwatch;
    float waitTime = 0;
    engine::task::Routine attackStateExecuteLoop, attackStateExecuteSubLoop, deadStateExecuteLoop;
    std::function<void()> animationCommand;
    bool aiStarted_ = false;
    int endOfFrameHandler_ = -1;
};

}  // namespace Pellmora::Boss::Presentation
