/*
 * Turns save data, cost rows and rank rows into what the team screens show: overlay texts, price
 * strings, cell pictures, level-up badges and power totals. The cell functions walk vectors of raw
 * cell pointers, redraw each cell from the entity it already carries, and set the badges last.
 * Minion and equipment versions share one body and differ in the lookup functions passed to it.
 * The badge and the "can anything level up" queries both ask CanBuyRow whether a row is payable.
 * State kept between calls is the reusable list of empty slots and the set of warnings already
 * logged.
 */
#include "team/UITeamUtility.h"

#include <set>

#include "data/LvEntityExtension.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UserResourceType.h"
#include "engine/core/Object.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/rx/MessageBroker.h"
#include "shell/NumberExtensions.h"
#include "team/OverlayTextSignal.h"

namespace Pellmora::Team::UITeamUtility {

namespace {

// A vacant place may be a null pointer or an entity that reports itself empty, and callers treat
// both alike. The null test comes first so that IsEmpty is not called through a null pointer.
bool IsEmptyEntity(const SaveData::LvEntityPtr& e) { return !e || e->IsEmpty(); }

template <class Cell>
void ForEachCell(const std::vector<Cell*>* cells, auto&& f) {
    if (!cells) return;
    int32_t i = 0;
    for (Cell* cell : *cells) {
        if (cell) f(cell, i);
        // Null cells are counted too, so the index stays the position in the vector: {a, null, b}
        // calls f with 0 and 2.
        ++i;
    }
}

// Each click is mapped to the cell it came from before merging, so a single subscription tells
// which one was tapped. The vector is read once, at the call; cells added to it later are not
// heard. The streams carry raw pointers and do not keep the cells alive.
template <class Cell>
engine::rx::Observable<Cell*> FirstClickOf(const std::vector<Cell*>& icons) {
    std::vector<engine::rx::Observable<Cell*>> clicks;
    clicks.reserve(icons.size());
    for (Cell* cell : icons) {
        if (!cell) continue;
        clicks.push_back(cell->OnClickAsObservable().Select([cell](const engine::rx::Unit&) { return cell; }));
    }
    // Take, not First: a set without cells ends quietly instead of failing.
    return engine::rx::Merge(std::move(clicks)).Take(1);
}

}  // namespace

// One list for the whole program, handed out by reference: its contents last until the next
// HaveAtLeastOneEquipAbleItemOwn call, which clears and refills it.
std::vector<EquipSlot>& TempEmptySlotList() {
    static std::vector<EquipSlot> list = [] {
        std::vector<EquipSlot> l;
        l.reserve(8);
        return l;
    }();
    return list;
}

void ShowOverlayMessage(bool isLvMax) {
    engine::rx::MessageBroker::Default().Publish(OverlayTextSignal(
        OverlayTextSignal::OverlayType::UITeam, isLvMax ? LvMaxMessage : NotEnoughResourcesMessage));
}

std::string GetCostString(int64_t price, int64_t haveResource, bool isLvMax) {
    // Tested before the price, so a unit at its maximum never shows a red number.
    if (isLvMax) return "---";
    // The price alone, red while it cannot be paid, as the battle's level-up cards show it: two
    // numbers side by side ("992/22") left the player guessing which was held and which asked
    // for. What is held stands in the header.
    const std::string cost = NumberExtension::ToShortDigitString(price);
    // Holding exactly the price is enough: with a price of 992, holding 22 gives red and holding
    // 992 gives the plain text.
    if (haveResource < price) return "<color=#FF0000>" + cost + "</color>";
    return cost;
}

const Cost* GetCostEntry(const CostData* row, int index, const char* what) {
    const Cost* cost = nullptr;
    if (row && row->TryGetCost(index, cost)) return cost;
    static std::set<std::string> warned;
    // The key joins what, row id, level and index, so the same gap at another level is logged
    // again. Without a row it is what/-/index, and all missing rows of that kind and index share
    // one warning. The set is never emptied, which keeps a screen that redraws often from flooding
    // the log.
    const std::string key = std::string(what) + "/" + (row ? row->id + "/" + std::to_string(row->lv) : "-") + "/" +
                            std::to_string(index);
    if (warned.insert(key).second)
        engine::log::Warningf("UITeamUtility: {} has no cost {} (row {}); shown as 0.", what, index,
                              row ? row->id + " lv " + std::to_string(row->lv) : std::string("missing"));
    return nullptr;
}

int64_t PriceOf(const Cost* cost) { return cost ? cost->price : 0; }

bool CanBuyRow(const CostData* row) {
    constexpr size_t ShownEntries = 2;
    // The entry count is checked before CanBuy, so a row with a single affordable entry still
    // gives false, as does a null row.
    return row && row->costs.size() >= ShownEntries && row->CanBuy();
}

void UpdateBadge(UILevelUpIconBehaviour* badge, const CostData* costData, const RankData* rankData,
                 const SaveData::LvEntity* lvEntity) {
    if (!badge) return;
    bool show = CanBuyRow(costData);
    // The maximum itself counts as reached: with maxLv 10 the badge can show at level 9 but not at
    // 10. Without a unit or a rank row there is no maximum to compare with, and the cost alone
    // decides.
    if (show && lvEntity && rankData && lvEntity->lv >= rankData->maxLv) show = false;
    badge->SetActive(show);
}

namespace {

using CostLookup = bool (*)(const SaveData::LvEntity*, std::shared_ptr<const CostData>&);
using RankLookup = bool (*)(const SaveData::LvEntity*, std::shared_ptr<const RankData>&);

// The badge of one cell from its unit's cost row and rank row; hidden without either unit or row.
void UpdateCellBadge(UIUnitIconCell* cell, CostLookup costOf, RankLookup rankOf) {
    if (!cell) return;
    // Must come before LevelUpIcon is read: a copied cell that has not woken yet gets its
    // references pointed at its own parts here.
    cell->EnsureBound();
    UILevelUpIconBehaviour* badge = cell->LevelUpIcon.Get();
    if (!badge) return;
    std::shared_ptr<const CostData> cost;
    // The entity test short-circuits the lookup, so costOf is not handed a null or empty unit.
    if (IsEmptyEntity(cell->EntityData) || !costOf(cell->EntityData.get(), cost)) {
        badge->Hide();
        return;
    }
    std::shared_ptr<const RankData> rank;
    // The result is not checked, because UpdateBadge accepts a null rank row.
    rankOf(cell->EntityData.get(), rank);
    UpdateBadge(badge, cost.get(), rank.get(), cell->EntityData.get());
}

// Whether a unit of the list can level up now: an affordable cost row, a rank row and a level
// below its maximum.
bool AnyCanLevelUp(const std::vector<SaveData::LvEntityPtr>& list, CostLookup costOf, RankLookup rankOf) {
    for (const auto& e : list) {
        if (IsEmptyEntity(e)) continue;
        std::shared_ptr<const CostData> cost;
        std::shared_ptr<const RankData> rank;
        if (!costOf(e.get(), cost) || !CanBuyRow(cost.get())) continue;
        // The rank row is dereferenced just below, so a failed lookup has to skip the unit here.
        if (!rankOf(e.get(), rank)) continue;
        if (e->lv < rank->maxLv) return true;
    }
    return false;
}

}  // namespace

void UpdateEquipsLvUpAvailableBadge(UIEquipIconBehaviour* cell) {
    UpdateCellBadge(cell, LvEntityExtension::TryGetEquipCostData, LvEntityExtension::TryGetEquipRankData);
}

void UpdateMinionsLvUpAvailableBadge(UIMinionIconBehaviour* cell) {
    UpdateCellBadge(cell, LvEntityExtension::TryGetMinionCostData, LvEntityExtension::TryGetMinionRankData);
}

void UpdateEquipsLvUpAvailableBadge(const std::vector<UIEquipIconBehaviour*>* slotEquips,
                                    const std::vector<UIEquipIconBehaviour*>* possessionEquips) {
    // The argument is a single cell, so the call picks the one-cell overload and not this function
    // again.
    auto one = [](UIEquipIconBehaviour* c, int32_t) { UpdateEquipsLvUpAvailableBadge(c); };
    ForEachCell(slotEquips, one);
    ForEachCell(possessionEquips, one);
}

void UpdateMinionsLvUpAvailableBadge(const std::vector<UIMinionIconBehaviour*>* unionMinions,
                                     const std::vector<UIMinionIconBehaviour*>* possessionMinions) {
    auto one = [](UIMinionIconBehaviour* c, int32_t) { UpdateMinionsLvUpAvailableBadge(c); };
    ForEachCell(unionMinions, one);
    ForEachCell(possessionMinions, one);
}

void UpdateMinionIcon(const std::vector<UIMinionIconBehaviour*>* unionMinionIcons,
                      const std::vector<UIMinionIconBehaviour*>* possessionMinionIcons) {
    // Binding comes first, since the label and picture are reached through the cell's part
    // references. Both lists use this, each numbered from 0.
    auto refresh = [](UIMinionIconBehaviour* cell, int32_t i) {
        cell->EnsureBound();
        cell->SetIndex(i);
        cell->SetEntity(cell->EntityData);
        const bool hasUnit = !IsEmptyEntity(cell->EntityData);
        if (engine::Text* label = cell->TextMeshLv.Get())
            label->SetText(hasUnit ? engine::format::Format("Lv.{0}", cell->EntityData->lv) : std::string());
        if (CharacterIcon* icon = cell->CharacterIcon.Get()) {
            // Runs for vacant cells as well; they stop after the frame is set, so a cell that lost
            // its unit is not given a picture again.
            icon->HideAll();
            icon->SetFrame(1);
            if (hasUnit) {
                icon->GetObject().SetActive(true);
                icon->Init(cell->EntityData->id, cell->EntityData->rank);
            }
        }
    };
    ForEachCell(unionMinionIcons, refresh);
    ForEachCell(possessionMinionIcons, refresh);
    UpdateMinionsLvUpAvailableBadge(unionMinionIcons, possessionMinionIcons);
}

void UpdateEquipIcon(const std::vector<UIEquipIconBehaviour*>* currentEquipIcons,
                     const std::vector<UIEquipIconBehaviour*>* possessionEquipIcons) {
    // Unlike the minion cells, the level is passed to the picture's Init and no separate label is
    // written.
    auto refresh = [](UIEquipIconBehaviour* cell, int32_t i) {
        cell->EnsureBound();
        cell->SetIndex(i);
        cell->SetEntity(cell->EntityData);
        if (CommonIcon* icon = cell->Icon.Get()) {
            icon->HideAll();
            if (!IsEmptyEntity(cell->EntityData)) {
                icon->GetObject().SetActive(true);
                icon->Init(cell->EntityData->id, cell->EntityData->rank, cell->EntityData->lv);
            }
        }
    };
    ForEachCell(currentEquipIcons, refresh);
    ForEachCell(possessionEquipIcons, refresh);
    UpdateEquipsLvUpAvailableBadge(currentEquipIcons, possessionEquipIcons);
}

bool HaveAtLeastOneLvUpAvailableEquips(bool isSlot) {
    return AnyCanLevelUp(isSlot ? SaveData::Team::EquipSlot() : SaveData::Team::PossessionEquipList(),
                         LvEntityExtension::TryGetEquipCostData, LvEntityExtension::TryGetEquipRankData);
}

bool HaveAtLeastOneLvUpAvailableMinions(bool isSlot) {
    return AnyCanLevelUp(isSlot ? SaveData::Team::PlaceMinionList() : SaveData::Team::PossessionMinionList(),
                         LvEntityExtension::TryGetMinionCostData, LvEntityExtension::TryGetMinionRankData);
}

bool HaveAtLeastOneEquipAbleItemOwn() {
    auto& empty = TempEmptySlotList();
    empty.clear();
    const auto& slots = SaveData::Team::EquipSlot();
    // A slot's position in the saved list is taken as its EquipSlot value, so the two orders must
    // agree. If positions 0 and 2 are vacant, the list becomes {0, 2} and an owned item of kind 2
    // gives true.
    for (size_t i = 0; i < slots.size(); ++i)
        if (IsEmptyEntity(slots[i])) empty.push_back(static_cast<EquipSlot>(i));
    // With every slot filled, the owned items need not be searched.
    if (empty.empty()) return false;
    for (const auto& owned : SaveData::Team::PossessionEquipList()) {
        if (IsEmptyEntity(owned)) continue;
        const EquipSlot kind = OffsetID::GetEquipSlotType(owned->id);
        for (EquipSlot s : empty)
            if (s == kind) return true;
    }
    return false;
}

namespace {

// The flag makes the difference between the two public totals. With a hero of 100 and placed
// minions of 30 and 20, the second lacking a rank 1 status, the team total is 150 if that minion's
// status can still be created, and the union total is 130.
uint64_t TeamPower(const HeroStatus* heroStatus, bool onlyWithStatusRecord) {
    uint64_t total = heroStatus ? heroStatus->GetCalcTotalPower() : 0;
    for (const auto& e : SaveData::Team::PlaceMinionList()) {
        if (IsEmptyEntity(e)) continue;
        if (onlyWithStatusRecord) {
            StatusPtr status;
            // The lookup serves as an existence test; the status it fetches is not used.
            if (!LvEntityExtension::TryGetMinionRank1Status(e.get(), status)) continue;
        }
        // A placed minion whose record went missing from the tables adds nothing rather than
        // taking the whole screen down.
        if (auto minion = MinionStatus::CreateByEntity(e)) total += minion->GetCalcTotalPower();
    }
    return total;
}

}  // namespace

uint64_t GetTotalTeamPower(const HeroStatus* heroStatus) { return TeamPower(heroStatus, false); }
uint64_t GetTotalUnionPower(const HeroStatus* heroStatus) { return TeamPower(heroStatus, true); }

engine::rx::Observable<UIMinionIconBehaviour*> OnClickMinionIconAsObservable(
    const std::vector<UIMinionIconBehaviour*>& icons) {
    return FirstClickOf(icons);
}

engine::rx::Observable<UIEquipIconBehaviour*> OnClickEquipIconAsObservable(
    const std::vector<UIEquipIconBehaviour*>& icons) {
    return FirstClickOf(icons);
}

UIMinionIconBehaviour* CreatePossessionMinionIcon(CharacterIconFactory* iconFactory,
                                                  const SaveData::LvEntityPtr& entity,
                                                  engine::Transform* rootTransform) {
    if (!iconFactory) return nullptr;
    UIMinionIconBehaviour* cell =
        iconFactory->CreateOrGetFromCache(engine::Vec3::Zero(), engine::Quat::Identity(), rootTransform);
    if (!cell) return nullptr;
    engine::Transform& t = cell->GetTransform();
    // A cell from the cache may have been used before, so its local rotation and depth are set
    // again after it is obtained. x and y stay as the factory left them.
    t.SetLocalRotation(engine::Quat::Identity());
    engine::Vec3 p = t.LocalPosition();
    p.z = 0;
    t.SetLocalPosition(p);
    cell->ChangeIconFromEntity(entity);
    return cell;
}

}  // namespace Pellmora::Team::UITeamUtility
