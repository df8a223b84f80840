#pragma once
// The 32 named layers an object can be on, and masks of them. Cameras draw the layers of
// their culling mask; physics queries filter by the same masks. The first few names are the
// engine's; the game's layers have fixed numbers so masks written in code stay valid.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Model = 8;
inline constexpr int ObjectPooled = 9;
inline constexpr int TowerDefenseAttackerAgent = 10;
inline constexpr int TowerDefenseDefenderAgent = 11;
inline constexpr int DefenderPlace = 12;
}  // namespace Layers

namespace LayerMask {
inline constexpr uint32_t Everything = 0xFFFFFFFFu;
inline constexpr uint32_t Nothing = 0;
// -1 for a name no layer has.
int NameToLayer(std::string_view name);
// Empty for an unnamed or out-of-range layer.
std::string LayerToName(int layer);
// The mask of the named layers; unknown names add nothing.
uint32_t GetMask(std::initializer_list<std::string_view> names);
// Names a free layer (8..31); false when the number is out of range or already named
// otherwise.
bool Define(int layer, std::string_view name);
constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
constexpr bool Contains(uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }
}  // namespace LayerMask

}  // namespace engine
