/*
 * Answers what to buy or merge next by reading the save afresh on each call; nothing is cached and
 * nothing here spends or changes anything. Level-ups from the hero, minions and items are reduced
 * to one cheapest offer, while both merge queries share one template and differ only in their list
 * and their test for being in use. A result holds for the save as it was read, so ask again after
 * each purchase or merge.
 */
#include "Choices.h"

#include <algorithm>
#include <map>
#include <vector>

#include "data/LvEntityExtension.h"
#include "data/SaveDataTeam.h"
#include "team/TeamMergeUtility.h"
#include "world/towerdefense/domain/EnhanceUtility.h"

namespace autoplay {

namespace SaveData = Pellmora::SaveData;
namespace Enhance = Pellmora::World::TowerDefense::Domain::EnhanceUtility;
using SaveData::LvEntityPtr;

namespace {

// Lists can hold null or empty entries, and both count as no unit.
bool Owned(const LvEntityPtr& e) { return e && !e->IsEmpty(); }

// The next level of an equipped item, when it is below its rank's top and the save can pay.
std::optional<int> EquipLevelPrice(const LvEntityPtr& item) {
    std::shared_ptr<const Pellmora::RankData> rank;
    std::shared_ptr<const Pellmora::CostData> row;
    if (!Pellmora::LvEntityExtension::TryGetEquipRankData(item.get(), rank) ||
        !Pellmora::LvEntityExtension::TryGetEquipCostData(item.get(), row) || !row)
        return std::nullopt;
    // The top level is exclusive: with a maxLv of 20, level 19 still gets an offer and level 20
    // none.
    if (item->lv >= rank->maxLv || !row->CanBuy()) return std::nullopt;
    const Pellmora::Cost* coin = nullptr;
    // Only the first cost of the row is the price compared. A row without one counts as 0 coins
    // and so beats any dearer offer.
    return row->TryGetCost(0, coin) && coin ? coin->price : 0;
}

// The result points into the list passed in, so it is good only while that list lives unchanged.
const LvEntityPtr* FindOwned(const std::vector<LvEntityPtr>& list, const std::string& ownId) {
    for (const LvEntityPtr& e : list)
        if (e && e->ownId == ownId) return &e;
    return nullptr;
}

// The first three like units of a list, as MergeTriple describes them.
template <class InUse>
std::optional<MergeTriple> NextMerge(const std::vector<LvEntityPtr>& owned, InUse inUse) {
    // The map orders kinds by id and then rank, so with several ready the lowest id merges first,
    // whatever the order of the list.
    std::map<std::pair<uint64_t, int>, std::vector<LvEntityPtr>> kinds;
    for (const LvEntityPtr& u : owned)
        if (Owned(u) && u->rank < Pellmora::Team::TeamMergeUtility::MaxRank) kinds[{u->id, u->rank}].push_back(u);
    for (auto& [kind, units] : kinds) {
        if (units.size() < 3) continue;
        // Units in use come first, then higher levels; equal ones keep their list order. Idle
        // units at levels 5, 9 and 1 with a placed one at 2 sort as 2, 9, 5, 1: the base is the
        // placed 2, the materials are 1 and 5.
        std::stable_sort(units.begin(), units.end(), [&](const LvEntityPtr& a, const LvEntityPtr& b) {
            const bool ua = inUse(a->ownId), ub = inUse(b->ownId);
            return ua != ub ? ua : a->lv > b->lv;
        });
        // At least three units are here, so the front and the last two are different ones.
        return MergeTriple{units[0]->ownId, {units[units.size() - 1]->ownId, units[units.size() - 2]->ownId}};
    }
    return std::nullopt;
}

}  // namespace

std::optional<LevelOffer> CheapestLevel(bool withHeroScreen) {
    std::optional<LevelOffer> best;
    auto consider = [&](LevelOffer::Unit unit, const LvEntityPtr& entity, int coins) {
        // Strictly less, so the first offer seen wins a tie; the order of the passes below is
        // therefore the tie rule.
        if (!best || coins < best->coins) best = LevelOffer{unit, entity, coins};
    };
    if (withHeroScreen) {
        const Enhance::EnhanceInfo hero = Enhance::GetHeroEnhanceInfo();
        // The hero's offer carries no entity, so LevelOffer::Is never matches it.
        if (hero.CanBuy && hero.BelowMaxLevel()) consider(LevelOffer::Unit::Hero, nullptr, hero.CoinCost);
    }
    for (const LvEntityPtr& minion : SaveData::Team::PlaceMinionList()) {
        if (!Owned(minion)) continue;
        const Enhance::EnhanceInfo info = Enhance::GetMinionEnhanceInfo(minion);
        if (info.CanBuy && info.BelowMaxLevel()) consider(LevelOffer::Unit::Minion, minion, info.CoinCost);
    }
    if (withHeroScreen)
        for (const LvEntityPtr& item : SaveData::Team::EquipSlot())
            if (Owned(item))
                if (const std::optional<int> price = EquipLevelPrice(item)) consider(LevelOffer::Unit::Equip, item, *price);
    return best;
}

std::optional<MergeTriple> NextMinionMerge() {
    return NextMerge(SaveData::Team::PossessionMinionList(), [](const std::string& id) { return SaveData::Team::IsPlacedMinion(id); });
}

std::optional<MergeTriple> NextEquipMerge() { return NextMerge(SaveData::Team::PossessionEquipList(), IsEquipped); }

int MinionLevel(const std::string& ownId) {
    const LvEntityPtr* m = FindOwned(SaveData::Team::PossessionMinionList(), ownId);
    return m ? (*m)->lv : 0;
}

int EquipLevel(const std::string& ownId) {
    const LvEntityPtr* e = FindOwned(SaveData::Team::PossessionEquipList(), ownId);
    return e ? (*e)->lv : 0;
}

// Looks through the slots rather than the owned list, so an item that is owned but not worn gives
// false.
bool IsEquipped(const std::string& ownId) { return FindOwned(SaveData::Team::EquipSlot(), ownId) != nullptr; }

}  // namespace autoplay
