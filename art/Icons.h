#pragma once
// Procedural icon sprites, 128 x 128:
//   "Icon/{id}"       resources 1..8 (a symbol on clear ground); minions, attackers and
//                     equipment (a portrait of the model in a frame of its rank, with rank stars);
//                     the hero (in the hero's frame) and bosses (in a crimson frame)
//   "Icon/Frame{r}"   the empty rank frame of rank r (1..5), "Icon/HeroFrame" the hero's
//   "Icon/Slot{s}"    the badge symbol of equipment slot s (0 sword .. 5 boots)
#include <cstdint>
#include <string_view>

#include "engine/render/Texture.h"

namespace art {

inline constexpr int kIconSize = 128;

// None for names the kit has no icon for.
engine::SpriteRef BuildIcon(std::string_view name);
// The icon of an id at a given rank (the frame and stars follow the rank).
engine::SpriteRef BuildUnitIcon(uint64_t id, int rank);
engine::SpriteRef BuildResourceIcon(int resourceId);
engine::SpriteRef BuildFrame(int rank, bool hero = false);
engine::SpriteRef BuildSlotBadge(int slot);

}  // namespace art
