#pragma once
// Plays the named animation states of a model's animator: idle, run, attack, spell, damage, die.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "shell/ChildRef.h"

namespace Pellmora {

class ModelAnimator : public engine::Clonable<ModelAnimator> {
public:
    static const int32_t IdleHash;
    static const int32_t RunHash;
    static const int32_t AttackHash;
    static const int32_t SpellHash;
    static const int32_t DamageHash;
    static const int32_t DieHash;
    static const int32_t DieTrigger;
    static const int32_t AttackTrigger;

    ModelAnimator() = default;
    ModelAnimator(const ModelAnimator& o);

    // The model's animator; found on the object or below it when not set.
    ChildRef<engine::Animator> _animator;

    // Whether layer 0 is in that state; false without an animator.
    bool IsIdle() const { return IsState(IdleHash); }
    bool IsRun() const { return IsState(RunHash); }
    bool IsAttack() const { return IsState(AttackHash); }
    bool IsSpell() const { return IsState(SpellHash); }
    bool IsDamage() const { return IsState(DamageHash); }
    bool IsDie() const { return IsState(DieHash); }

    // blend: cross-fade over normalTime of the state's length; else switch at once.
    void PlayIdle(bool blend = false, float normalTime = 0) { PlayState(IdleHash, 0, blend, normalTime); }
    void PlayRun(bool blend = false, float normalTime = 0) { PlayState(RunHash, 0, blend, normalTime); }
    void PlaySpell(bool blend = false, float normalTime = 0) { PlayState(SpellHash, 0, blend, normalTime); }
    void PlayDie(bool blend = false, float normalTime = 0) { PlayState(DieHash, 0, blend, normalTime); }
    void PlayAttack(int layer = 0, bool blend = false, float normalTime = 0) { PlayState(AttackHash, layer, blend, normalTime); }
    void PlayDamage() { PlayState(DamageHash, 0, false, 0); }
    void SetAttack();
    void SetDie();

    engine::AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
    void SetAnimatorController(engine::AnimatorControllerRef controller);
    // Seconds from its clip's start of the first "OnEvent" event of that kind, looking through
    // the controller's clips in order; 0 when no clip has one.
    float GetEventTime(int32_t eventKind) const;

    engine::Animator* GetAnimator() const { return _animator.Get(); }

protected:
    void Awake() override;

private:
    bool IsState(int32_t hash) const;
    void PlayState(int32_t hash, int layer, bool blend, float normalTime);
};

}  // namespace Pellmora
