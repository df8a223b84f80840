#pragma once
// Procedural icon sprites, 128 x 128:
//   "Icon/{id}"       resources 1..8 (a symbol on clear ground); the hero, minions, attackers
//                     and equipment (a portrait of the model on clear ground, placed to sit in
//                     a frame: the icon widgets draw the frame and stars of the unit's own rank
//                     around it); bosses (in a crimson frame of their own)
//   "Icon/Frame{r}"   the empty rank frame of rank r (1..5), "Icon/HeroFrame" the hero's
//   "Icon/Slot{s}"    the badge symbol of equipment slot s (0 sword .. 5 boots)
//   "Icon/Star"       one rank star, 48 x 48
#include <cstdint>
#include <string_view>

#include "engine/render/Texture.h"

namespace art {

inline constexpr int kIconSize = 128;
inline constexpr int kStarSize = 48;

// None for names the kit has no icon for.
engine::SpriteRef BuildIcon(std::string_view name);
// The portrait of a unit or item.
engine::SpriteRef BuildUnitIcon(uint64_t id);
engine::SpriteRef BuildStar();
engine::SpriteRef BuildResourceIcon(int resourceId);
engine::SpriteRef BuildFrame(int rank, bool hero = false);
engine::SpriteRef BuildSlotBadge(int slot);

}  // namespace art
