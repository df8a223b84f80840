#pragma once
// Easing curves (Robert Penner's equations): map the linear progress 0..1 of a tween to the
// progress of its value. Back and elastic eases overshoot outside 0..1 on purpose.
#include <functional>

namespace engine::tween {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// A curve given by the game (an authored easing curve): progress in, progress out.
using EaseFunction = std::function<float(float)>;

// t in 0..1; gives 0 at 0 and 1 at 1 for every ease.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
