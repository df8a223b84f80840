#pragma once
// The battle's level-up rules for the hero and the placed minions: what the next level costs
// and whether it can be bought, and the purchase itself. Edit mode's target buttons and the
// minion detail dialog show and buy through these.
#include <cstdint>
#include <string>

#include "data/AttackRange.h"
#include "data/LvEntity.h"

namespace Pellmora::World::TowerDefense::Domain::EnhanceUtility {

// What a level-up screen shows of one unit.
struct EnhanceInfo {
    std::string Name;
    uint64_t Id = 0;
    int32_t Level = 0;
    int32_t MaxLevel = 0;
    uint8_t Rank = 0;  // the master record's rank
    ::Pellmora::AttackRange AttackRange = ::Pellmora::AttackRange::Close;
    std::string Description;
    int32_t CoinCost = 0;
    int32_t MaterialCost = 0;  // in character experience
    bool CanBuy = false;

    bool BelowMaxLevel() const { return Level < MaxLevel; }
};

// The hero as the saved team has it.
EnhanceInfo GetHeroEnhanceInfo();
EnhanceInfo GetHeroEnhanceInfo(const SaveData::LvEntityPtr& hero);
EnhanceInfo GetMinionEnhanceInfo(const SaveData::LvEntityPtr& minion);
// The minion on a minion slot (0-7); an empty slot gives an empty record (Close range).
EnhanceInfo GetMinionEnhanceInfo(int32_t minionSlotIndex);

// One level for the hero, paid from the row of its level. The level is read from the save,
// not from the entity (a button may hold an old copy), and the purchase is refused when the
// save says the hero is at its maximum or the row cannot be paid. Returns the entity with the
// new level, or null when nothing was bought.
SaveData::LvEntityPtr EnhanceHero(const SaveData::LvEntityPtr& hero);
// The same for an owned minion, found in the save by its own id; the saved unit is levelled
// and stored in the owned and placed lists, and the given copy follows it. Returns the saved
// unit, or null when nothing was bought.
SaveData::LvEntityPtr EnhanceMinion(const SaveData::LvEntityPtr& minion);

// The saved unit with the minion's own id (owned list first, then the placed one); null when
// the player no longer has it.
SaveData::LvEntityPtr FindSavedMinion(const SaveData::LvEntityPtr& minion);

int32_t UserCoin();
int32_t UserMaterial();

}  // namespace Pellmora::World::TowerDefense::Domain::EnhanceUtility
