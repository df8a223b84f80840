/*
 * Lays out the ranges that master ids fall into and the tables that map a range's base to its
 * kind. GetType finds the kind first, and GetEquipSlotType then splits the equipment range into
 * narrower slot ranges. A new kind needs a base constant, an enum value and a table row together.
 */
#pragma once
// Master ids: one unsigned 64-bit number whose range tells what kind of thing it names.
#include <array>
#include <cstdint>
#include <utility>

namespace Pellmora {

// The values from Hero to AchievementReward equal the base divided by 100000, but Wave and
// UserResource do not continue a rule to rely on. 4 is unassigned, so ids from 400000 to 499999
// are Undefined.
enum class IdType : int32_t {
    Undefined = 0,
    Hero = 1,
    Minion = 2,
    Equip = 3,
    Boss = 5,
    BossBattle = 6,
    Tutorial = 7,
    Merge = 8,
    Achievement = 9,
    AchievementReward = 10,
    Wave = 11,
    UserResource = 12,
};

// Undefined is -1 because 0 already means Sword.
enum class EquipSlot : int32_t {
    Undefined = -1,
    Sword = 0,
    Necklace = 1,
    Ring = 2,
    Hat = 3,
    Clothes = 4,
    Boots = 5,
};

namespace OffsetID {

inline constexpr uint64_t UserResourceIdMax = 1000;
// The width of each range in OffsetAndTypes: Hero covers 100000 to 199999.
inline constexpr uint64_t OffsetDigit = 100000;
inline constexpr uint64_t UserResource = 0;
inline constexpr uint64_t Hero = 100000;
inline constexpr uint64_t Minion = 200000;
inline constexpr uint64_t Equip = 300000;
inline constexpr uint64_t Boss = 500000;
inline constexpr uint64_t BossBattle = 600000;
inline constexpr uint64_t Tutorial = 700000;
inline constexpr uint64_t Merge = 800000;
inline constexpr uint64_t Achievement = 900000;
inline constexpr uint64_t AchievementReward = 1000000;
inline constexpr uint64_t Wave = 1100000;
// A wave row's wave number is (id / WaveSeparateUnit) % 100.
inline constexpr int32_t WaveSeparateUnit = 100;

// The one hero of the game.
inline constexpr uint64_t HeroId = 100001;

namespace EquipOffset {
// The width of one slot's range; ten of them fill the equipment range, and six are assigned.
inline constexpr uint64_t OffsetEquipDigit = 10000;
inline constexpr uint64_t Sword = 300000;
inline constexpr uint64_t Neckless = 310000;
inline constexpr uint64_t Ring = 320000;
inline constexpr uint64_t Hat = 330000;
inline constexpr uint64_t Clothes = 340000;
inline constexpr uint64_t Boots = 350000;
}  // namespace EquipOffset

namespace MergeOffset {
// Inside this namespace the name hides the outer OffsetDigit of 100000.
inline constexpr uint64_t OffsetDigit = 1;
inline constexpr uint64_t Equips = 800001;
inline constexpr uint64_t Minions = 800002;
}  // namespace MergeOffset

// Each value is the merge id less the Merge base: 800002 - 800000 = 2.
enum class MergeId : int32_t { Undefined = 0, Equips = 1, Minions = 2 };

using OffsetAndType = std::pair<uint64_t, IdType>;
using EquipOffsetAndSlot = std::pair<uint64_t, EquipSlot>;

// The ranges do not overlap, so the order of rows does not matter. UserResource has no row, since
// GetType tests it before the scan.
inline constexpr std::array<OffsetAndType, 10> OffsetAndTypes{{
    {Hero, IdType::Hero},
    {Minion, IdType::Minion},
    {Equip, IdType::Equip},
    {Boss, IdType::Boss},
    {BossBattle, IdType::BossBattle},
    {Tutorial, IdType::Tutorial},
    {Merge, IdType::Merge},
    {Achievement, IdType::Achievement},
    {AchievementReward, IdType::AchievementReward},
    {Wave, IdType::Wave},
}};

// The array size is fixed, so a new slot must raise it as well as add a row.
inline constexpr std::array<EquipOffsetAndSlot, 6> EquipOffsetAndSlots{{
    {EquipOffset::Sword, EquipSlot::Sword},
    {EquipOffset::Neckless, EquipSlot::Necklace},
    {EquipOffset::Ring, EquipSlot::Ring},
    {EquipOffset::Hat, EquipSlot::Hat},
    {EquipOffset::Clothes, EquipSlot::Clothes},
    {EquipOffset::Boots, EquipSlot::Boots},
}};

IdType GetType(uint64_t id);
EquipSlot GetEquipSlotType(uint64_t id);
// offsetBase <= id < offsetBase + maxDiff, without overflowing near the top of the range.
bool InRange(uint64_t id, uint64_t offsetBase, uint64_t maxDiff);

}  // namespace OffsetID
}  // namespace Pellmora
