/*
 * Computes colours by plain float arithmetic, keeping nothing but a five-entry rank table.
 */
#include "art/Palette.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
constexpr unsigned kRank[5] = {0xA7B1BC, 0x4CC35A, 0x3D8BFF, 0xA45CFF, 0xFFB020};
}

engine::Color RankColor(int rank) { return engine::Color::FromRgb(kRank[std::clamp(rank, 1, 5) - 1]); }
engine::Color RankDark(int rank) { return Shade(RankColor(rank), 0.55f); }

engine::Color Shade(engine::Color c, float f) {
    // Alpha is left alone. Above 1, the excess is the share of the way to white: 1.12 goes 12%
    // there, and 2 or more gives white.
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    float t = std::min(1.f, f - 1);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

engine::Color Mix(engine::Color a, engine::Color b, float t) { return engine::Color::Lerp(a, b, t); }

engine::Color Hsv(float h, float s, float v) {
    // The double fmod wraps negative hues: -30 becomes 330, then sector 5.5.
    h = std::fmod(std::fmod(h, 360.f) + 360.f, 360.f) / 60.f;
    int i = static_cast<int>(h);
    float f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace art
