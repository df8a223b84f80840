/*
 * Attaches the sweat particles to the hero model and scales their emission with tiredness.
 */
#include "pullsword/PullHeroEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "shell/TransformExtensions.h"

namespace Pellmora::PullSword {

void PullHeroEffect::Init(engine::Object& hero) {
    engine::ParticleSystem* sweat = _sweat.Get();
    if (!sweat) return;
    auto walk = TransformExtensions::FindRecursively(hero.GetTransform(), "Sweat");
    if (auto it = walk.begin(); it != walk.end()) {
        sweat->GetObject().SetParent(&(*it)->GetObject(), false);
        sweat->GetTransform().SetLocalPosition({});
    } else {
        engine::log::Debug("[PullHeroEffect] the hero has no Sweat point; the sweat stays where the scene put it");
    }
    // Has to be read before UpdateEffect(0) overwrites the emission, since this is the full rate
    // that later calls scale.
    _sweatMax = sweat->emission.rateOverTime.Evaluate(1);
    UpdateEffect(0);
    sweat->Play();
}

void PullHeroEffect::UpdateEffect(float tiredRate) {
    engine::ParticleSystem* sweat = _sweat.Get();
    if (!sweat) return;
    // With a full rate of 25, a tiredness of 0.5 gives 12.5, cut to 12.
    const float rate = std::floor(std::clamp(tiredRate, 0.f, 1.f) * _sweatMax);
    sweat->emission.rateOverTime = engine::MinMaxCurve(rate);
}

}  // namespace Pellmora::PullSword
