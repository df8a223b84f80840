/*
 * Turns battle actions into animator triggers and tilts the model to match the state being played.
 * The owner sets MoveAmount and then calls OnUpdate, which feeds it to the animator. The attack,
 * damage and die calls also raise posing_, which lets LateUpdate move the body until the animator
 * settles in another state. A reused copy has to go through ResetPose, because the animator, the
 * body and the cached pose must start again together.
 */
#include "world/towerdefense/presentation/AgentAnimator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/random/Random.h"

namespace Pellmora::World::TowerDefense::Presentation {

namespace {
// Names are hashed once at start-up, so per-frame calls pass integers. Each string must match a
// parameter or state name in AgentDescriptor exactly.
const int32_t MoveAmountId = engine::StringToHash("MoveAmount");
const int32_t AttackTriggerId = engine::StringToHash("AttackTrigger");
const int32_t DamageTriggerId = engine::StringToHash("DamageTrigger");
const int32_t DieTriggerId = engine::StringToHash("DieTrigger");
const int32_t RunTriggerId = engine::StringToHash("RunTrigger");
const int32_t LocomotionTriggerId = engine::StringToHash("LocomotionTrigger");
const int32_t AttackStateId = engine::StringToHash("Attack");
const int32_t DamageStateId = engine::StringToHash("Damage");
const int32_t DieStateId = engine::StringToHash("Die");

// One descriptor for both kinds; each kind keeps only the any-state transitions it uses, as the
// animator checks every one of them each frame for every agent.
constexpr const char* AgentDescriptor = R"({
  "name": "TowerDefenseAgent",
  "defaultState": "Locomotion",
  "parameters": [
    {"name": "MoveAmount", "type": "float"},
    {"name": "AttackTrigger", "type": "trigger"},
    {"name": "DamageTrigger", "type": "trigger"},
    {"name": "DieTrigger", "type": "trigger"},
    {"name": "RunTrigger", "type": "trigger"},
    {"name": "LocomotionTrigger", "type": "trigger"}
  ],
  "states": [
    {"name": "Locomotion", "length": 0.8, "loop": true},
    {"name": "Attack", "length": 0.6, "events": [{"time": 0.25, "function": "OnEvent", "int": 0}],
     "transitions": [{"to": "Locomotion", "duration": 0.05, "hasExitTime": true, "exitTime": 1}]},
    {"name": "Damage", "length": 0.3,
     "transitions": [{"to": "Locomotion", "duration": 0.05, "hasExitTime": true, "exitTime": 1}]},
    {"name": "Die", "length": 1.0, "events": [{"time": 0.45, "function": "OnEvent", "int": 1}]}
  ],
  "anyState": []
})";
// Die has no transition out, so a fallen attacker stays in that state until ResetPose rebinds the
// animator.
constexpr const char* AttackerAnyState = R"([
    {"to": "Die", "duration": 0.05, "conditions": [{"parameter": "DieTrigger", "mode": "if"}]}
])";
// canTransitionToSelf lets a new attack trigger restart a swing that is still playing.
constexpr const char* DefenderAnyState = R"([
    {"to": "Attack", "duration": 0.05, "canTransitionToSelf": true, "conditions": [{"parameter": "AttackTrigger", "mode": "if"}]}
])";

engine::AnimatorControllerRef Build(const char* anyState, const char* what) {
    std::string json = AgentDescriptor;
    // The placeholder text must stay in AgentDescriptor exactly as searched for here: if find
    // misses it, replace throws std::out_of_range.
    json.replace(json.find("\"anyState\": []"), 15, std::string("\"anyState\": ") + anyState);
    return engine::AnimatorController::FromJson(json, what);
}
}  // namespace

engine::AnimatorControllerRef AgentAnimator::AttackerController() {
    // Parsed on the first call and then shared by every caller, so a crowd does not parse the JSON
    // once per agent.
    static engine::AnimatorControllerRef controller = Build(AttackerAnyState, "attacker clips");
    return controller;
}
engine::AnimatorControllerRef AgentAnimator::DefenderController() {
    static engine::AnimatorControllerRef controller = Build(DefenderAnyState, "defender clips");
    return controller;
}

void AgentAnimator::OnUpdate() {
    if (!animator) return;
    // The 0.2 is a damping time: the animator's parameter eases towards MoveAmount, which itself
    // holds the undamped speed.
    animator->SetFloat(MoveAmountId, MoveAmount, 0.2f, engine::Engine::Current().Time().deltaTime);
}
void AgentAnimator::Pause() {
    if (animator) animator->speed = 0;
}
void AgentAnimator::Resume() {
    if (animator) animator->speed = 1;
}
void AgentAnimator::PlayAttack() {
    if (animator) animator->SetTrigger(AttackTriggerId);
    posing_ = true;
}
void AgentAnimator::PlayDamage() {
    if (animator) animator->SetTrigger(DamageTriggerId);
    posing_ = true;
}
void AgentAnimator::PlayDie() {
    if (animator) animator->SetTrigger(DieTriggerId);
    posing_ = true;
}
void AgentAnimator::PlayRun() {
    if (animator) animator->SetTrigger(RunTriggerId);
}
void AgentAnimator::PlayLocomotion() {
    if (animator) animator->SetTrigger(LocomotionTriggerId);
}
void AgentAnimator::MoveRandomClipFrame() {
    if (!animator) return;
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    // Restarts the current state at a random point of its clip, so agents that began walking
    // together fall out of step.
    animator->Play(info.shortNameHash, 0, engine::random::Range(0.f, 1.f));
}
bool AgentAnimator::IsName(int32_t stateId) const {
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(stateId);
}
bool AgentAnimator::IsDamageState() const { return IsName(DamageStateId); }
// This reads whatever state is current at the call, which is why LogicalDead lets a frame pass
// between PlayDie and asking for the length.
float AgentAnimator::CurrentStateLengthSec() const {
    return animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.f;
}
float AgentAnimator::GetEventTime(AnimationEventKind kind) const {
    if (!animator) return 0;
    // The first matching event wins. With these controllers, kind value 0 gives 0.25 from Attack
    // and 1 gives 0.45 from Die; no match gives 0, which callers treat as no wait.
    for (const engine::ClipDesc* clip : animator->AnimationClips())
        for (const auto& e : clip->events)
            if (e.functionName == "OnEvent" && e.intParameter == static_cast<int>(kind)) return e.time;
    return 0;
}

void AgentAnimator::ResetPose() {
    if (animator) animator->Rebind();
    MoveAmount = 0;
    // The cached values must equal what the body really has, since LateUpdate skips a write when
    // they match. They are cleared together with the transform below.
    lastLift_ = lastPitch_ = 0;
    posing_ = false;
    if (body) {
        body->GetTransform().SetLocalPosition({0, 0, 0});
        body->GetTransform().SetLocalRotation(engine::Quat::Identity());
    }
}

// A lean into each swing, a short recoil on a hit, a fall on death. Only after an action
// was played: a crowd of walkers costs nothing here.
void AgentAnimator::LateUpdate() {
    if (!animator || !body || !posing_) return;
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    // Without the upper limit, a body whose state time runs past 1 would go on sinking.
    float t = std::clamp(info.normalizedTime, 0.f, 1.f);
    engine::Transform& b = body->GetTransform();
    float pitch = 0, lift = 0;
    if (info.IsName(DieStateId)) {
        // The fall reaches its full 85 degrees at t = 1 / 2.2, about 0.45, close to the Die clip's
        // event at 0.45 s. At t = 0.2 the pitch is -37.4. The sinking is slower and ends at -0.3
        // when t is 1.
        pitch = -85.f * std::min(1.f, t * 2.2f);
        lift = -0.3f * t;
    } else if (info.IsName(AttackStateId)) {
        // A half sine starts and ends upright, with its 25 degree peak at mid-clip. At the 0.25 s
        // event of the 0.6 s clip the lean is already about 24 degrees.
        pitch = 25.f * std::sin(t * 3.14159f);
    } else if (info.IsName(DamageStateId)) {
        pitch = -15.f * std::sin(t * 3.14159f);
    } else if (!animator->IsInTransition(0)) {
        posing_ = false;  // back to walking or standing
    }
    // Most agents just walk: leave the rotation alone while it does not change.
    if (lift != lastLift_) {
        lastLift_ = lift;
        b.SetLocalPosition({0, lift, 0});
    }
    if (pitch != lastPitch_) {
        lastPitch_ = pitch;
        b.SetLocalRotation(engine::Quat::Euler(pitch, 0, 0));
    }
}

}  // namespace Pellmora::World::TowerDefense::Presentation
