#pragma once
// The hero's sweat: drops that fly faster the more tired the hero is.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Pellmora::PullSword {

class PullHeroEffect : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::ParticleSystem> _sweat;

    // Puts the sweat on the hero's "Sweat" point (it stays where the scene put it when the
    // model has none), reads the full rate and starts with none.
    void Init(engine::Object& hero);
    // Emission = the whole part of tiredRate (clamped to 0..1) x the full rate.
    void UpdateEffect(float tiredRate);
    float SweatMax() const { return _sweatMax; }

private:
    float _sweatMax = 0;
};

}  // namespace Pellmora::PullSword
