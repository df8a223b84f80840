#pragma once
// Effects that mark how far the sword is out: at each fifth of the pull a one-shot effect
// fires (and stays) and a switch effect shows for as long as the pull stays past that mark.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Pellmora::PullSword {

class ProgressParticleManager : public engine::Component {
public:
    static constexpr std::array<float, 5> PullRateTable = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};

    // Set in the scene, one per mark; missing entries are skipped.
    std::vector<engine::Handle<engine::Object>> _oneShotEffects;
    std::vector<engine::Handle<engine::Object>> _switchEffects;

    void Play(float pullRate);
    // Hides every direct child.
    void HideAll();
    // After half a second, shrinks away over 2 s, then hides everything and is whole again.
    void FadeOut();

private:
    engine::tween::Tween _fade;
};

}  // namespace Pellmora::PullSword
