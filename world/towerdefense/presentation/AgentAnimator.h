#pragma once
// The animator of a battle agent: feeds the walk speed, fires the action triggers, reads the
// clip lengths and authored event times, and poses the agent's model from the state being
// played (the models have no skeleton, so a swing is a lean and a death a fall).
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/AnimationEventTrigger.h"

namespace Pellmora::World::TowerDefense::Presentation {

// The authored "OnEvent" kinds the battle listens for.
using AnimationEventKind = ::Pellmora::Boss::Infrastructure::AnimationEventKind;

class AgentAnimator : public engine::Clonable<AgentAnimator> {
public:
    engine::Animator* animator = nullptr;
    engine::Object* body = nullptr;  // the model posed from the current state
    float MoveAmount = 0;

    // The controllers the battle agents' animators run: locomotion, attack, damage and die
    // states with the Attack and DieDown events.
    static engine::AnimatorControllerRef AttackerController();
    static engine::AnimatorControllerRef DefenderController();

    void OnUpdate();
    void Pause();
    void Resume();
    void PlayAttack();
    void PlayDamage();
    void PlayDie();
    void PlayRun();
    void PlayLocomotion();
    void MoveRandomClipFrame();
    bool IsName(int32_t stateId) const;
    bool IsDamageState() const;
    float CurrentStateLengthSec() const;
    float GetEventTime(AnimationEventKind kind) const;
    // The model back upright and the animator at its first state, for a reused copy.
    void ResetPose();

protected:
    void LateUpdate() override;

private:
    float lastLift_ = 0, lastPitch_ = 0;
    bool posing_ = false;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
