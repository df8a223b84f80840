/*
 * Gathers what a level-up screen needs to show about the hero or a minion, and carries out the
 * level-up. The Get functions change no saved data: they join an entity with its master record,
 * rank row and cost row. The Enhance functions fetch the rank and cost rows again for the saved
 * level, then pay, raise that level, copy it to the caller's entity and report it to achievements
 * and KPI events. The saved level decides, because the caller's entity may be an outdated copy.
 */
#include "world/towerdefense/domain/EnhanceUtility.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "data/CostMaster.h"
#include "data/HeroMaster.h"
#include "data/LvEntityExtension.h"
#include "data/MasterManager.h"
#include "data/OffsetID.h"
#include "data/RankMaster.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UnitStatus.h"
#include "data/UserResourceType.h"
#include "engine/log/Log.h"
#include "progression/AchievementUtility.h"
#include "shell/KPIEventSender.h"

namespace Pellmora::World::TowerDefense::Domain::EnhanceUtility {

using SaveData::LvEntity;
using SaveData::LvEntityPtr;

namespace {

// Positions of the two prices within a cost row.
constexpr int32_t CoinCostIndex = 0;
constexpr int32_t MaterialCostIndex = 1;

// A table without the row would be reported on every refresh of the buttons: once is enough.
void WarnMissingRowOnce(const std::string& what) {
    // The whole text is the key, so two minions without a record are each reported once. The set
    // lasts as long as the program runs.
    static std::set<std::string> reported;
    if (reported.insert(what).second) engine::log::Warningf("EnhanceUtility: {0}; it cannot be levelled up", what);
}

// A missing row or entry gives 0, so 0 alone does not mean free; CanBuy tells the two apart.
int32_t PriceAt(const CostData* row, int32_t index) {
    const Cost* cost = nullptr;
    return row && row->TryGetCost(index, cost) && cost ? cost->Price() : 0;
}

// Without a row both costs are 0 and CanBuy is false.
void FillCosts(EnhanceInfo& info, const CostData* row) {
    info.CoinCost = PriceAt(row, CoinCostIndex);
    info.MaterialCost = PriceAt(row, MaterialCostIndex);
    info.CanBuy = row && row->CanBuy();
}

std::shared_ptr<const RankData> HeroRankRow(int32_t rank) {
    std::shared_ptr<const RankMaster> ranks;
    if (!MasterManager::Instance().TryGetHeroRankMaster(ranks)) return nullptr;
    return ranks->GetDataByRank(rank);
}

std::shared_ptr<const CostData> HeroCostRow(int32_t lv) {
    std::shared_ptr<const CostMaster> costs;
    if (!MasterManager::Instance().TryGetHeroCostMaster(costs)) return nullptr;
    return costs->GetDataByLv(lv);
}

// Does not check the balance, so the caller must have asked CanBuy first. Entries with resource id
// 0 or a negative price are skipped; consuming a negative amount could add to the resource.
void Pay(const CostData& row) {
    for (const Cost& cost : row.Costs())
        if (cost.ResourceId() != 0 && cost.Price() >= 0) SaveData::ConsumeUserResource(cost.ResourceId(), cost.Price());
}

}  // namespace

// Matches by ownId, because id names the kind of minion and several owned ones can share it. The
// owned list is searched first, and the result is the list's own entity, not a copy, so a change
// to it changes the list.
LvEntityPtr FindSavedMinion(const LvEntityPtr& minion) {
    if (!minion || minion->ownId.empty()) return nullptr;
    for (const auto* list : {&SaveData::Team::PossessionMinionList(), &SaveData::Team::PlaceMinionList()})
        for (const LvEntityPtr& e : *list)
            if (e && e->ownId == minion->ownId) return e;
    return nullptr;
}

EnhanceInfo GetHeroEnhanceInfo() {
    auto hero = HeroStatus::Create();
    if (!hero) return {};
    return GetHeroEnhanceInfo(std::make_shared<LvEntity>(hero->LvEntity));
}

// Level and id come from the entity given, name and rank from the master record. Id, level and
// range are filled in even when the tables are missing.
EnhanceInfo GetHeroEnhanceInfo(const LvEntityPtr& hero) {
    EnhanceInfo info;
    if (!hero) return info;
    if (auto heroes = MasterManager::Instance().HeroMaster())
        if (auto record = heroes->GetDataById(OffsetID::HeroId)) {
            info.Name = record->Name();
            info.Rank = record->Rank();
        }
    info.Id = hero->id;
    info.Level = hero->lv;
    info.AttackRange = ::Pellmora::AttackRange::Close;
    if (auto rank = HeroRankRow(hero->rank)) info.MaxLevel = rank->MaxLv();
    else WarnMissingRowOnce("the hero has no rank row for rank " + std::to_string(hero->rank));
    // The row of the current level holds the price of leaving it: at level 4 it is the cost of
    // going to 5.
    auto row = HeroCostRow(hero->lv);
    if (!row) WarnMissingRowOnce("the hero has no cost row");
    FillCosts(info, row.get());
    return info;
}

EnhanceInfo GetMinionEnhanceInfo(const LvEntityPtr& minion) {
    EnhanceInfo info;
    if (!minion) return info;
    info.Id = minion->id;
    info.Level = minion->lv;
    std::shared_ptr<MinionData> record;
    if (LvEntityExtension::TryGetMinionData(minion.get(), record)) {
        info.Name = record->Name();
        info.Id = record->Id();
        info.Rank = record->Rank();
        info.AttackRange = record->AttackRange();
        info.Description = record->Description();
    } else {
        WarnMissingRowOnce("minion " + std::to_string(minion->id) + " has no record");
    }
    std::shared_ptr<const RankData> rank;
    if (LvEntityExtension::TryGetMinionRankData(minion.get(), rank)) info.MaxLevel = rank->MaxLv();
    std::shared_ptr<const CostData> row;
    // Warns only when the record was found; otherwise the missing record has already been reported
    // above.
    if (!LvEntityExtension::TryGetMinionCostData(minion.get(), row) && record)
        WarnMissingRowOnce("minion " + std::to_string(minion->id) + " has no cost row");
    FillCosts(info, row.get());
    return info;
}

EnhanceInfo GetMinionEnhanceInfo(int32_t minionSlotIndex) {
    auto status = MinionStatus::CreateByPlaceIndex(minionSlotIndex);
    if (!status) return {};
    return GetMinionEnhanceInfo(std::make_shared<LvEntity>(status->LvEntity));
}

// Returns the caller's entity at its new level, or null if nothing was bought.
LvEntityPtr EnhanceHero(const LvEntityPtr& hero) {
    if (!hero) return nullptr;
    const int32_t level = SaveData::Team::HeroLv();
    auto rank = HeroRankRow(hero->rank);
    auto row = HeroCostRow(level);
    if (!rank || !row || level >= rank->MaxLv() || !row->CanBuy()) {
        engine::log::Warningf("EnhanceUtility: the hero at level {0} cannot be levelled up now", level);
        // A refused level-up still corrects the caller's level, so that it shows the saved one.
        hero->lv = level;
        return nullptr;
    }
    // Every check is done before paying, so a refusal costs nothing. With a maximum of 10, level 9
    // pays and becomes 10, while level 10 was turned away above.
    Pay(*row);
    SaveData::Team::SetHeroLv(std::min(level + 1, rank->MaxLv()));
    hero->lv = SaveData::Team::HeroLv();
    AchievementUtility::IncrementCount(AchievementType::HeroUpgrade);
    KPIEventSender::SendHeroLvUpEvent(SaveData::Team::HeroLv(), hero->id);
    return hero;
}

// Returns the saved entity, not the one passed in, which only has its level and rank brought up to
// date.
LvEntityPtr EnhanceMinion(const LvEntityPtr& minion) {
    if (!minion) return nullptr;
    LvEntityPtr saved = FindSavedMinion(minion);
    if (!saved) {
        engine::log::Warningf("EnhanceUtility: minion {0} is not owned; nothing to level up", minion->ownId);
        return nullptr;
    }
    std::shared_ptr<const RankData> rank;
    std::shared_ptr<const CostData> row;
    LvEntityExtension::TryGetMinionRankData(saved.get(), rank);
    LvEntityExtension::TryGetMinionCostData(saved.get(), row);
    if (!rank || !row || saved->lv >= rank->MaxLv() || !row->CanBuy()) {
        engine::log::Warningf("EnhanceUtility: minion {0} at level {1} cannot be levelled up now", saved->ownId, saved->lv);
        minion->lv = saved->lv;
        minion->rank = saved->rank;
        return nullptr;
    }
    Pay(*row);
    saved->lv = std::min(saved->lv + 1, rank->MaxLv());
    minion->lv = saved->lv;
    minion->rank = saved->rank;
    // Both lists are written, because a minion can be in either and FindSavedMinion returned the
    // entity of just one.
    SaveData::Team::SetPossessionMinion(saved);
    SaveData::Team::SetPlaceMinion(saved);
    AchievementUtility::IncrementCount(AchievementType::MinionUpgrade);
    KPIEventSender::SendMinionLvUpEvent(saved->lv, saved->id);
    return saved;
}

int32_t UserCoin() { return SaveData::GetUserResource(UserResourceType::Coin); }
int32_t UserMaterial() { return SaveData::GetUserResource(UserResourceType::CharacterExp); }

}  // namespace Pellmora::World::TowerDefense::Domain::EnhanceUtility
