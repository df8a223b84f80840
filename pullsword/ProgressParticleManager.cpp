/*
 * Switches effect objects on and off by comparing the pull rate with fixed marks, and can shrink
 * the whole group away.
 */
#include "pullsword/ProgressParticleManager.h"

#include "shell/TransformExtensions.h"

namespace Pellmora::PullSword {

void ProgressParticleManager::Play(float pullRate) {
    for (size_t i = 0; i < PullRateTable.size(); ++i) {
        // At a rate of 0.65 the marks 0.2, 0.4 and 0.6 count as reached. Falling back to 0.5 hides
        // the third switch effect but leaves the third one-shot on.
        const bool reached = pullRate >= PullRateTable[i];
        if (i < _oneShotEffects.size() && reached)
            if (engine::Object* o = _oneShotEffects[i].Get(); o && !o->ActiveSelf()) o->SetActive(true);
        if (i < _switchEffects.size())
            if (engine::Object* o = _switchEffects[i].Get(); o && o->ActiveSelf() != reached) o->SetActive(reached);
    }
}

void ProgressParticleManager::HideAll() {
    for (engine::Object* child : GetObject().Children()) child->SetActive(false);
}

void ProgressParticleManager::FadeOut() {
    // Two fades must not write the same x scale.
    _fade.Kill();
    engine::Transform& t = GetTransform();
    const float from = t.LocalScale().x;
    auto shrink = engine::tween::Virtual<float>(from, 0.f, 2.f, [&t](const float& x) {
        TransformExtensions::SetLocalScaleX(t, x);
    });
    // Hiding comes before the scale is restored, so the effects don't reappear at full width.
    shrink.SetDelay(0.5f).SetLink(GetObject()).OnComplete([this, &t] {
        HideAll();
        TransformExtensions::SetLocalScaleX(t, 1);
    });
    _fade = shrink;
}

}  // namespace Pellmora::PullSword
