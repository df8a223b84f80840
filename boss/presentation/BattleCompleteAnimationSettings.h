#pragma once
// How the end of a boss battle is played: a moment of slow motion and a camera move.
#include "engine/math/Vec.h"
#include "engine/tween/Ease.h"

namespace Pellmora::Boss::Presentation::Settings {

struct BattleCompleteAnimationSettings {
    float SlowMotionDelaySec = 1;   // real seconds before the slow motion
    float SlowMotionSpeed = 0.5f;   // time scale during it
    float SlowMotionDuration = 1;   // real seconds of it
    float ZoomDelaySec = 1;
    float ZoomDurationSec = 1;
    engine::tween::Ease ZoomTweenEase = engine::tween::Ease::Linear;
    engine::Vec3 ZoomDestPosition{0, 9, -12};  // where the main camera ends up
};

}  // namespace Pellmora::Boss::Presentation::Settings
