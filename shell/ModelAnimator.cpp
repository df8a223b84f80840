/*
 * Wraps one animator behind fixed state and trigger hashes. The methods that play or query fetch
 * the animator first and do nothing, or return a default, when there is none, so callers need no
 * check of their own. A clone captures the reference from the original and resolves it against its
 * own object in Awake.
 */
#include "shell/ModelAnimator.h"

#include "engine/core/Object.h"

namespace Pellmora {

// These strings must match the state and trigger names in the animator controllers, since only
// their hashes are passed on.
const int32_t ModelAnimator::IdleHash = engine::StringToHash("Idle");
const int32_t ModelAnimator::RunHash = engine::StringToHash("Run");
const int32_t ModelAnimator::AttackHash = engine::StringToHash("Attack");
const int32_t ModelAnimator::SpellHash = engine::StringToHash("Spell");
const int32_t ModelAnimator::DamageHash = engine::StringToHash("Damage");
const int32_t ModelAnimator::DieHash = engine::StringToHash("Die");
const int32_t ModelAnimator::DieTrigger = engine::StringToHash("DieTrigger");
const int32_t ModelAnimator::AttackTrigger = engine::StringToHash("AttackTrigger");

ModelAnimator::ModelAnimator(const ModelAnimator& o) : engine::Clonable<ModelAnimator>(o), _animator(o._animator) {
    _animator.Capture(o.GetObject());
}

void ModelAnimator::Awake() {
    _animator.Rebind(GetObject());
    // Searches only when no animator was set or the rebind left none.
    if (!_animator) _animator = GetObject().GetComponentInChildren<engine::Animator>(true);
}

bool ModelAnimator::IsState(int32_t hash) const {
    const engine::Animator* a = _animator.Get();
    return a && a->GetCurrentAnimatorStateInfo(0).IsName(hash);
}

void ModelAnimator::PlayState(int32_t hash, int layer, bool blend, float normalTime) {
    engine::Animator* a = _animator.Get();
    if (!a) return;
    if (blend) {
        // normalTime counts only when blending; Play below takes just the state and the layer.
        a->CrossFade(hash, normalTime, layer);
    } else {
        a->Play(hash, layer);
    }
}

// Raises a trigger and leaves the transition to the controller, unlike PlayAttack, which goes to
// the state directly.
void ModelAnimator::SetAttack() {
    if (auto* a = _animator.Get()) a->SetTrigger(AttackTrigger);
}

void ModelAnimator::SetDie() {
    if (auto* a = _animator.Get()) a->SetTrigger(DieTrigger);
}

engine::AnimatorStateInfo ModelAnimator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    const engine::Animator* a = _animator.Get();
    return a ? a->GetCurrentAnimatorStateInfo(layerIndex) : engine::AnimatorStateInfo{};
}

void ModelAnimator::SetAnimatorController(engine::AnimatorControllerRef controller) {
    if (auto* a = _animator.Get()) a->SetController(std::move(controller));
}

float ModelAnimator::GetEventTime(int32_t eventKind) const {
    const engine::Animator* a = _animator.Get();
    if (!a) return 0;
    for (const engine::ClipDesc* clip : a->AnimationClips()) {
        if (!clip) continue;
        for (const auto& e : clip->events) {
            if (e.functionName == "OnEvent" && e.intParameter == eventKind) return e.time;
        }
    }
    // An event at the very start of a clip gives 0 as well, so callers cannot tell it from a
    // missing one.
    return 0;
}

}  // namespace Pellmora
