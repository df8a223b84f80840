/*
 * Turns linear progress into eased progress with a formula per curve. Evaluate settles both ends
 * first and then switches on the ease; the polynomial curves share Power, and the bounce curves
 * are all built from OutBounce. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas joined at height 1. As 7.5625 is 2.75 squared, the second piece, which reaches
// 0.5 / 2.75 to each side of its centre, rises by 0.25 from its low point of 0.75.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float Power(float t, int p) {
    float r = 1;
    for (int i = 0; i < p; ++i) r *= t;
    return r;
}
float InPow(float t, int p) { return Power(t, p); }
float OutPow(float t, int p) { return 1 - Power(1 - t, p); }
float InOutPow(float t, int p) {
    // Two scaled halves that meet at 0.5: with p = 2, t = 0.25 gives 0.125 and t = 0.75 gives
    // 0.875.
    return t < 0.5f ? Power(2 * t, p) / 2 : 1 - Power(2 - 2 * t, p) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are fixed here because some formulas miss them: InExpo at 0 would give 2^-10. It
    // also keeps the square roots of the circular curves from going negative.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InElastic: {
            // With t * 10 inside the sine, this factor makes one full wave per 0.3 of progress.
            const float c = 2 * kPi / 3;
            return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
        }
        case Ease::OutElastic: {
            const float c = 2 * kPi / 3;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
        }
        case Ease::InOutElastic: {
            const float c = 2 * kPi / 4.5f;
            return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                            : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
        }
        // The squared term wins early on, so the value first dips below 0: t = 0.5 gives about
        // -0.088.
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the larger factor is needed to keep the
            // overshoot at about a tenth, as in InBack.
            const float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        // The same bounce played backwards and upside down, so the small bounces come first.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is not one of the enumerators, which is then treated as linear.
    return t;
}

}  // namespace engine::tween
