#pragma once
// What the player picks between waves, read from the save and the tables: the level-up it buys
// next and the three like units it merges next. The screens that carry these out are in
// TeamVisits.cpp and HeroVisits.cpp.
#include <optional>
#include <string>

#include "data/LvEntity.h"

namespace autoplay {

// A level-up the player could pay for now.
struct LevelOffer {
    enum class Unit { Hero, Minion, Equip };
    Unit unit = Unit::Hero;
    Pellmora::SaveData::LvEntityPtr entity;  // the minion or the item; none for the hero
    int coins = 0;
    // The hero and his items are levelled on the hero's screen, minions on the minion list.
    bool OnHeroScreen() const { return unit != Unit::Minion; }
    bool Is(Unit u, const std::string& ownId) const { return unit == u && entity && entity->ownId == ownId; }
};

// The affordable level with the fewest coins among the hero, the placed minions and the
// equipped items; withHeroScreen false leaves out the hero and his items (their screen cannot
// be reached). On a tie the hero goes first, then the minions, then the items, each in the
// order of their places.
std::optional<LevelOffer> CheapestLevel(bool withHeroScreen);

// Three owned units of one master id and rank below the highest: the base is one in use (on a
// place or in a slot) or else the most levelled, the materials the two least levelled of the
// rest.
struct MergeTriple {
    std::string base, materials[2];
};
std::optional<MergeTriple> NextMinionMerge();
std::optional<MergeTriple> NextEquipMerge();

// The level of an owned minion or item (0 when it is not owned).
int MinionLevel(const std::string& ownId);
int EquipLevel(const std::string& ownId);
bool IsEquipped(const std::string& ownId);

}  // namespace autoplay
