#pragma once
// Timings and colours of a unit's flashes and of an enemy's death, shared by the units that use
// them.
#include "engine/math/Vec.h"
#include "engine/tween/Ease.h"

namespace Pellmora::Boss::Presentation::Settings {

struct EffectSettings {
    float FadeOutOffsetTimeSec = 0.1f;
    float FadeOutDurationSec = 0.4f;
    float WhiteOutOffsetTimeSec = 0.0f;
    float WhiteOutDurationSec = 0.15f;
    engine::tween::Ease FadeOutEase = engine::tween::Ease::InQuad;
    engine::tween::Ease WhiteOutEase = engine::tween::Ease::OutQuad;
    float DamageFlashDurationSec = 0.2f;
    engine::tween::Ease DamageFlashEase = engine::tween::Ease::OutQuad;
    bool DamageFlashColorChange = false;
    engine::Color DamageFlashColor{1.0f, 0.35f, 0.3f, 1.0f};
    bool DamageFlashEmissionChange = true;
    engine::Color DamageFlashEmission{1.0f, 1.0f, 1.0f, 1.0f};  // kept for the asset; the flash reads DamageFlashColor
};

}  // namespace Pellmora::Boss::Presentation::Settings
