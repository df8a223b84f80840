#pragma once
// The art kit's colours: one per rank (frames, rings under units, gems), and the base hues of
// each kind of thing, so a player tells friend, foe and item apart at a glance.
#include <cstdint>

#include "engine/math/Vec.h"

namespace art {

// Ranks 1..5: stone, leaf, sky, amethyst, sun. Out-of-range ranks clamp.
engine::Color RankColor(int rank);
// A darker shade of the rank colour for frame edges.
engine::Color RankDark(int rank);

engine::Color Shade(engine::Color c, float factor);           // < 1 darker, > 1 lighter
engine::Color Mix(engine::Color a, engine::Color b, float t);
engine::Color Hsv(float hueDeg, float saturation, float value);

namespace palette {
inline constexpr engine::Color Skin = engine::Color::FromRgb(0xFFD2A8);
inline constexpr engine::Color Hair = engine::Color::FromRgb(0x8A4B2A);
inline constexpr engine::Color HeroTunic = engine::Color::FromRgb(0x2F7CF6);
inline constexpr engine::Color HeroCape = engine::Color::FromRgb(0xE5383B);
inline constexpr engine::Color Leather = engine::Color::FromRgb(0x6B4226);
inline constexpr engine::Color Wood = engine::Color::FromRgb(0xA0652E);
inline constexpr engine::Color Steel = engine::Color::FromRgb(0xD9E2EC);
inline constexpr engine::Color Gold = engine::Color::FromRgb(0xFFC233);
inline constexpr engine::Color Eye = engine::Color::FromRgb(0x2B1B17);
inline constexpr engine::Color EnemyEye = engine::Color::FromRgb(0xFF3B30);
inline constexpr engine::Color Shadow = engine::Color(0.05f, 0.08f, 0.12f, 0.45f);
}  // namespace palette

}  // namespace art
