/*
 * Looks the save over at startup and mends in place what does not fit its expected types, ranges
 * or the master tables. Run goes from general to specific: values of a wrong type are removed
 * first, then numbers, positions, units and id lists are checked through their usual getters. One
 * Mends object passes through all the steps, logging and counting each change, and Run asks for a
 * save when the count is above zero. Checks that need a table are skipped or loosened when it is
 * not loaded, so absent tables do not cost the player their data.
 */
#include "data/SaveDataRepair.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/MasterManager.h"
#include "data/OffsetID.h"
#include "data/SaveData.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/random/Entropy.h"
#include "engine/storage/SaveFile.h"

namespace Pellmora::SaveData::Repair {

using World::TowerDefense::Domain::Progress;

namespace {

MasterManager& M() { return MasterManager::Instance(); }
engine::storage::SaveFile& File() { return engine::storage::DefaultSaveFile(); }

// Says each mend once, naming the key, and counts them.
struct Mends {
    // The count lives in the object, so the steps take it by reference; a copy would lose its
    // share of the total.
    int count = 0;
    void operator()(const std::string& key, const std::string& what) {
        ++count;
        engine::log::Warningf("[SaveData] \"{}\" {}", key, what);
    }
};

std::string Text(const Progress& p) { return fmt::format("{}-{}", p.Zone, p.Wave); }

// ---- values of the wrong type

template <class T>
bool DropIfOtherType(Mends& mend, const std::string& key) {
    const std::string stored = File().TypeOf(key);
    const std::string wanted = engine::storage::detail::TypeNameOf<T>();
    // An empty type name means there is nothing to judge, and is treated like a match.
    if (stored.empty() || stored == wanted) return false;
    File().DeleteKey(key);
    mend(key, fmt::format("held a value of type {} where a {} belongs; it is removed and reads as its default", stored,
                          wanted));
    return true;
}

// Gives whether the battle position was among the values dropped.
bool DropValuesOfOtherTypes(Mends& mend) {
    bool positionLost = false;
    // The call stands to the left of || so that it runs for both keys. The other way round, a lost
    // zone would skip the check of the stage.
    for (const char* key : {QuestZoneKey, QuestStageKey}) positionLost = DropIfOtherType<int32_t>(mend, key) || positionLost;
    for (const char* key : {PlayerLevelKey, StaminaPlusKey, QuestStageOverKey, Team::HeroLvKey})
        DropIfOtherType<int32_t>(mend, key);
    for (auto type : AllUserResourceTypes) DropIfOtherType<int32_t>(mend, UserResourceTypeExtensions::GetSaveKey(type));
    for (const char* key : {QuestAllClearedKey, BossBattleSpeedUpKey}) DropIfOtherType<bool>(mend, key);
    // The install mark only counts by its presence: whatever it holds, the game was launched before.
    for (const char* key : {InstallTimeKey, UserIdKey}) DropIfOtherType<std::string>(mend, key);
    for (const char* key : {StaminaFullDateKey, RvWatchDateKey, SpecialOfferReadyDateKey, OfflineEarningStartDateKey,
                            WeeklyAchievementUpdateTimeKey, DailyAchievementUpdateTimeKey, Clock::LatestSeenTimeKey,
                            Clock::LatestSeenDeviceTimeKey})
        DropIfOtherType<engine::DateTime>(mend, key);
    for (const char* key : {BestWaveProgressKey, MaxRewardedProgressKey}) DropIfOtherType<Progress>(mend, key);
    for (const char* key : {AchievementCompleteListKey, AchievementRewardCompleteListKey})
        DropIfOtherType<std::vector<uint64_t>>(mend, key);
    for (const char* key : {MainAchievementCounterKey, WeeklyAchievementCounterKey, DailyAchievementCounterKey,
                            MainAchievementClaimCounterKey, Ads::AdsKey})
        DropIfOtherType<CounterMap>(mend, key);
    DropIfOtherType<IdRankList>(mend, OfflineEarningEquipListKey);
    for (const char* key : {"EquipSlotKey", "MinionSlot", "PossessionEquips", "PossessionMinions"})
        DropIfOtherType<std::vector<LvEntityPtr>>(mend, key);
    return positionLost;
}

// ---- numbers out of their range

void ClampInt(Mends& mend, const std::string& key, int32_t lowest, int32_t highest, const char* why) {
    // An absent key stays absent, so a default is not written into the save as if it had been
    // stored.
    if (!Detail::KeyExists(key)) return;
    const int32_t stored = Detail::GetInt(key, lowest);
    // std::clamp needs its lower bound not to exceed its upper one, which the inner max ensures:
    // bounds 1 and 0 become 1 and 1. A stored -5 with bounds 0 and Largest becomes 0.
    const int32_t fixed = std::clamp(stored, lowest, std::max(lowest, highest));
    if (fixed == stored) return;
    Detail::SetInt(key, fixed);
    mend(key, fmt::format("held {}, {}; it is now {}", stored, why, fixed));
}

// Stands for "no upper limit": a clamp up to it can change a value at the lower end alone.
constexpr int32_t Largest = std::numeric_limits<int32_t>::max();

// The highest level the hero may reach; none known without the tables.
int32_t HeroMaxLevel() {
    std::shared_ptr<const RankMaster> ranks;
    if (!M().TryGetHeroRankMaster(ranks)) return Largest;
    // The limit is taken from the row of rank 1. Without that row, or with a limit of 0 or less in
    // it, the level is held to at least 1 and has no upper bound.
    auto row = ranks->GetDataByRank(1);
    return row && row->MaxLv() > 0 ? row->MaxLv() : Largest;
}

void ClampNumbers(Mends& mend) {
    auto levels = M().PlayerLvMaster();
    // A missing or empty level table must not give a limit of 0, which would pull each player down
    // to level 1.
    const int32_t maxPlayerLevel = levels && levels->MaxLevel() > 0 ? levels->MaxLevel() : Largest;
    ClampInt(mend, PlayerLevelKey, 1, maxPlayerLevel, "outside the player levels 1 to the table's last");
    ClampInt(mend, Team::HeroLvKey, 1, HeroMaxLevel(), "outside the hero's levels");
    for (auto type : AllUserResourceTypes)
        ClampInt(mend, UserResourceTypeExtensions::GetSaveKey(type), 0, Largest, "below nothing");
    ClampInt(mend, StaminaPlusKey, 0, Largest, "below nothing");
    ClampInt(mend, QuestStageOverKey, 0, Largest, "below nothing");
}

// ---- positions

bool HasWaves() {
    auto waves = M().WaveMaster();
    // A wave table without zones counts as no table. MendPositions then leaves the positions
    // alone, and IsPosition accepts whatever it is given.
    return waves && waves->MaxZone() > 0;
}

// The latest position of the tables at or before p; (0, 0) when p lies before every one.
Progress LastAtOrBefore(const Progress& p) {
    auto waves = M().WaveMaster();
    // Walks down from p's zone, or from the last zone when p lies past it. If zone 1 has 10 waves
    // and zone 2, the last, has 5, then 2-8 gives 2-5, 3-1 gives 2-5, and 2-0 falls through to
    // 1-10. The table is used without a null check, so callers must have passed HasWaves.
    for (int32_t zone = std::min(p.Zone, waves->MaxZone()); zone >= 1; --zone) {
        const int32_t last = waves->MaxWaveOfZone(zone);
        // A zone without waves cannot hold a position, so the search goes on below it.
        if (last <= 0) continue;
        if (zone < p.Zone) return {zone, last};
        if (p.Wave >= 1) return {zone, std::min(p.Wave, last)};
    }
    return {};
}

// The wave before p in the tables; (0, 0) before the first.
Progress Previous(const Progress& p) {
    if (p.Wave > 1) return {p.Zone, p.Wave - 1};
    // The huge wave number asks for the last wave of the zone before, whatever its length: 2-1
    // gives 1-10 when zone 1 has 10 waves. The position (0, 0) gives itself back.
    return p.Zone > 1 ? LastAtOrBefore({p.Zone - 1, std::numeric_limits<int32_t>::max()}) : Progress{};
}

void MendPositions(Mends& mend, bool positionLost) {
    if (!HasWaves()) return;
    const Progress none{};
    // The position and the rewarded wave are read before anything is written, because both may
    // serve as evidence for a broken best and are judged again further down as they were stored.
    const Progress at{QuestZone(), QuestStage()};
    const Progress storedRewarded = MaxRewardedProgress();
    Progress best = BestProgress();
    if (best != none && !IsPosition(best)) {
        // How far the player got is lost; what the save still shows of it stands in: the
        // position and the rewarded wave, when they are waves of the tables.
        Progress fixed = LastAtOrBefore(best);
        if (IsPosition(at) || IsPosition(storedRewarded)) {
            // An invalid candidate is replaced by (0, 0), so that the valid one wins; if both are
            // valid, the later one does.
            fixed = std::max(IsPosition(at) ? at : none, IsPosition(storedRewarded) ? storedRewarded : none);
        }
        SetBestProgress(fixed);
        mend(BestWaveProgressKey, fmt::format("held {}, which is not a wave of the tables; it is now {}", Text(best), Text(fixed)));
        best = fixed;
    }
    // Every wave before the best was cleared, and so paid, on the way there; nothing past the
    // best was played.
    Progress rewarded = storedRewarded;
    if (rewarded != none && !IsPosition(rewarded)) rewarded = LastAtOrBefore(rewarded);
    // From here on best is either a wave of the tables or (0, 0). With best 2-3, a rewarded 1-4
    // rises to 2-2 and a rewarded 2-7 falls to 2-3, while 2-2 and 2-3 stay. With best (0, 0) both
    // bounds are (0, 0), so nothing counts as rewarded.
    rewarded = std::clamp(rewarded, Previous(best), best);
    if (rewarded != storedRewarded) {
        SetMaxRewardedProgress(rewarded);
        mend(MaxRewardedProgressKey, fmt::format("held {}, which does not fit the best position reached ({}); it is now {}",
                                                 Text(storedRewarded), Text(best), Text(rewarded)));
    }
    // The flag is needed because a dropped zone or stage reads as its default, and that default
    // may look like a proper wave although it is not where the player stood.
    if (positionLost || !IsPosition(at)) {
        // Reads the best progress from the save again, so it must come after the mend of best
        // above. Zone and stage are set together, since one of them alone means nothing.
        const Progress fixed = BestValidPosition();
        SetQuestZone(fixed.Zone);
        SetQuestStage(fixed.Wave);
        mend(QuestZoneKey, fmt::format("and \"{}\" held {}, which is not a wave of the tables; play goes on at {}, the "
                                       "best position reached",
                                       QuestStageKey, positionLost ? std::string("a value of another type") : Text(at),
                                       Text(fixed)));
    }
}

// ---- units

// What the tables say of one kind of unit.
struct UnitKind {
    const char* noun;  // "minion", "item"
    // The rank table of a record of the id; null when the tables do not know the id.
    std::function<std::shared_ptr<const RankMaster>(uint64_t id, bool& known)> ranksOf;
    // While this is false, an id missing from the table proves nothing, so MendOwned drops no unit
    // as unknown and MendIdleItems does not run.
    bool tableLoaded = false;
};

std::shared_ptr<const RankMaster> RanksOf(const std::string& rankId) {
    std::shared_ptr<const RankMaster> ranks;
    // Null is a valid answer: ranks are then left as they are, and a unit's level is held to at
    // least 1 with no upper bound.
    return M().TryGetRankMaster(rankId, ranks) ? ranks : nullptr;
}

// A kind of unit as its table knows it: ids of its block that the table holds.
template <class Table>
UnitKind KindOf(const char* noun, IdType type, const std::shared_ptr<Table>& table, bool loaded) {
    // The function holds its own shared pointer, so the table lives as long as the kind does. The
    // table may be null here, so ranksOf may be called only when tableLoaded is true.
    return {noun,
            [table, type](uint64_t id, bool& known) -> std::shared_ptr<const RankMaster> {
                auto record = OffsetID::GetType(id) == type ? table->GetDataById(id) : nullptr;
                // The null result alone is not enough: it stands both for an unknown id and for a
                // known record without a rank table. Callers drop an entry by this flag, not by
                // the null.
                known = record != nullptr;
                return record ? RanksOf(record->rankId) : nullptr;
            },
            loaded};
}

UnitKind MinionKind() {
    auto table = M().MinionMaster();
    // An empty table counts as not loaded; otherwise each minion the player owns would be unknown
    // to it and be dropped.
    return KindOf("minion", IdType::Minion, table, table && !table->MinionList().empty());
}

UnitKind EquipKind() {
    auto table = M().EquipMaster();
    return KindOf("item", IdType::Equip, table, table && !table->EquipList().empty());
}

int32_t HighestRank(const RankMaster& ranks) {
    // Stays 0 when there are no rows, which callers take as "no known limit" and then leave the
    // rank alone.
    int32_t highest = 0;
    for (const auto& row : ranks.RankList())
        if (row) highest = std::max(highest, row->Rank());
    return highest;
}

// A unit's rank and level brought into its tables' range; what changed, or nothing.
std::string ClampRankAndLevel(LvEntity& unit, const RankMaster* ranks) {
    std::string what;
    // The rank is mended before the level, because the level's limit comes from the row of the
    // mended rank. With a highest rank of 5 whose limit is 50, a unit of rank 9 and level 80
    // becomes rank 5, level 50.
    const int32_t highestRank = ranks ? HighestRank(*ranks) : 0;
    if (highestRank > 0 && (unit.rank < 1 || unit.rank > highestRank)) {
        const int32_t fixed = std::clamp(unit.rank, 1, highestRank);
        what += fmt::format("rank {} is now {}", unit.rank, fixed);
        unit.rank = fixed;
    }
    auto row = ranks ? ranks->GetDataByRank(unit.rank) : nullptr;
    const int32_t maxLevel = row && row->MaxLv() > 0 ? row->MaxLv() : Largest;
    if (unit.lv < 1 || unit.lv > maxLevel) {
        const int32_t fixed = std::clamp(unit.lv, 1, maxLevel);
        what += fmt::format("{}level {} is now {}", what.empty() ? "" : ", ", unit.lv, fixed);
        unit.lv = fixed;
    }
    return what;
}

bool SameUnit(const LvEntity& a, const LvEntity& b) {
    // Equality here decides between dropping a duplicate and giving it a new own id, and whether a
    // slot's copy has drifted from the owned unit. A stored field left out of it would make
    // differing units look alike.
    return a.ownId == b.ownId && a.id == b.id && a.lv == b.lv && a.rank == b.rank && a.exp == b.exp;
}

std::string Describe(const LvEntity& u) {
    return u.ownId.empty() ? fmt::format("{} without an own id", u.id) : fmt::format("{} (own id \"{}\")", u.id, u.ownId);
}

// The owned list: unknown units dropped, own ids given where empty and made unique, ranks and
// levels within the tables. Gives the mended list.
std::vector<LvEntityPtr> MendOwned(Mends& mend, const std::string& key, const UnitKind& kind) {
    auto stored = Detail::GetEntityList(key, MaxStoredListSize, false);
    // The empty list goes on to MendHeld, where no held unit can then be found among the owned
    // ones.
    if (!stored) return {};
    std::vector<LvEntityPtr> owned;
    // Holds units as stored, not as mended. Two copies at rank 9 with a highest rank of 5 must
    // still match, although the first has already been brought down to 5.
    std::map<std::string, LvEntity> firstOf;  // own id -> the unit first seen with it, as stored
    bool changed = false;
    for (size_t i = 0; i < stored->size(); ++i) {
        const LvEntityPtr& e = (*stored)[i];
        if (!e) {
            mend(key, fmt::format("entry {} is empty; it is dropped", i));
            changed = true;
            continue;
        }
        bool known = true;
        auto ranks = kind.tableLoaded ? kind.ranksOf(e->id, known) : nullptr;
        if (kind.tableLoaded && !known) {
            mend(key, fmt::format("entry {} is {} {}, which the tables do not know; it is dropped", i, kind.noun, e->id));
            changed = true;
            continue;
        }
        // Mends go into a copy, so the stored entry remains for the comparison and the messages.
        auto unit = std::make_shared<LvEntity>(*e);
        if (unit->ownId.empty()) {
            unit->ownId = engine::random::NewGuid();
            mend(key, fmt::format("entry {} ({} {}) has no own id; it is given \"{}\"", i, kind.noun, e->id, unit->ownId));
            changed = true;
        } else if (auto first = firstOf.find(unit->ownId); first != firstOf.end()) {
            // With entries A at level 3, A at level 3 and A at level 7, the second is dropped as a
            // copy, and the third is kept under a new own id, as it is a unit of its own.
            if (SameUnit(first->second, *e)) {
                mend(key, fmt::format("entry {} is a second copy of own id \"{}\"; it is dropped", i, e->ownId));
                changed = true;
                continue;
            }
            // The first unit keeps the shared id, so a slot that names it is matched to that unit
            // in MendHeld.
            unit->ownId = engine::random::NewGuid();
            mend(key, fmt::format("entry {} ({} {}) shares own id \"{}\" with another unit; it is given \"{}\"", i,
                                  kind.noun, e->id, e->ownId, unit->ownId));
            changed = true;
        }
        firstOf.emplace(unit->ownId, *e);
        if (const std::string what = ClampRankAndLevel(*unit, ranks.get()); !what.empty()) {
            mend(key, fmt::format("entry {} ({} {}): {}", i, kind.noun, e->id, what));
            changed = true;
        }
        owned.push_back(std::move(unit));
    }
    // An undamaged list is not written back.
    if (changed) Detail::SetEntityList(key, owned);
    return owned;
}

// Places or slots: each holds an owned unit once, as the owned list has it.
void MendHeld(Mends& mend, const std::string& key, size_t slots, const char* slotNoun, const char* noun,
              const std::vector<LvEntityPtr>& owned) {
    auto stored = Detail::GetEntityList(key, slots, true);
    if (!stored) return;
    std::map<std::string, LvEntityPtr> byOwnId;
    for (const auto& u : owned) byOwnId.emplace(u->ownId, u);
    // Maps an own id to the first slot seen with it. That slot keeps the unit, and later ones with
    // the same id are emptied.
    std::map<std::string, size_t> heldAt;
    bool changed = false;
    for (size_t i = 0; i < stored->size(); ++i) {
        // A reference, so the assignments below change the list that is written back. Slots are
        // emptied rather than erased, because the index is the slot and erasing would shift the
        // units behind it.
        LvEntityPtr& held = (*stored)[i];
        if (!held) continue;
        auto it = byOwnId.find(held->ownId);
        if (held->ownId.empty() || it == byOwnId.end()) {
            mend(key, fmt::format("{} {} holds {} {}, which the player does not own; it is emptied", slotNoun, i, noun,
                                  Describe(*held)));
            held = nullptr;
            changed = true;
        } else if (auto at = heldAt.find(held->ownId); at != heldAt.end()) {
            mend(key, fmt::format("{} {} holds {} \"{}\", already in {} {}; it is emptied", slotNoun, i, noun, held->ownId,
                                  slotNoun, at->second));
            held = nullptr;
            changed = true;
        } else {
            heldAt.emplace(held->ownId, i);
            // The owned list decides, as it has already been checked against the tables. A slot
            // holding the unit at level 4 while the owned one is at level 6 gets level 6.
            if (!SameUnit(*held, *it->second)) {
                mend(key, fmt::format("{} {} holds a copy of {} \"{}\" unlike the owned one (id {} level {} rank {}, owned: "
                                      "id {} level {} rank {}); it now holds the owned one",
                                      slotNoun, i, noun, held->ownId, held->id, held->lv, held->rank, it->second->id,
                                      it->second->lv, it->second->rank));
                held = std::make_shared<LvEntity>(*it->second);
                changed = true;
            }
        }
    }
    if (changed) Detail::SetEntityList(key, *stored);
}

void MendTeam(Mends& mend) {
    // Both owned lists must be mended first, because the places and slots are compared with the
    // results. That way a rank brought down in the owned list reaches the slot's copy too.
    const auto minions = MendOwned(mend, "PossessionMinions", MinionKind());
    const auto equips = MendOwned(mend, "PossessionEquips", EquipKind());
    MendHeld(mend, "MinionSlot", Team::PlaceCount, "place", "minion", minions);
    MendHeld(mend, "EquipSlotKey", Team::EquipSlotCount, "slot", "item", equips);
    Team::Unload();
}

// ---- lists of ids

void MendIdList(Mends& mend, const std::string& key, const std::function<bool(uint64_t)>& known, const char* noun) {
    if (!Detail::KeyExists(key)) return;
    const auto stored = Detail::GetIdList(key, false);
    std::vector<uint64_t> kept;
    for (uint64_t id : stored) {
        if (!known(id)) {
            mend(key, fmt::format("holds {} {}, which the tables do not know; it is dropped", noun, id));
        } else if (std::find(kept.begin(), kept.end(), id) != kept.end()) {
            mend(key, fmt::format("holds {} {} twice; the second is dropped", noun, id));
        } else {
            kept.push_back(id);
        }
    }
    // Entries are dropped but not altered, so an equal size proves that nothing changed. The order
    // of the kept ids stays as it was.
    if (kept.size() != stored.size()) Detail::SetIdList(key, kept);
}

void MendAchievementLists(Mends& mend) {
    // An empty table is passed over, since each completed achievement would be unknown to it and
    // be dropped. The chests below follow the same rule.
    if (auto table = M().AchievementMaster(); table && !table->DataList().empty())
        MendIdList(mend, AchievementCompleteListKey, [table](uint64_t id) { return table->GetDataById(id) != nullptr; },
                   "achievement");
    if (auto table = M().AchievementRewardMaster(); table && !table->DataList().empty())
        MendIdList(mend, AchievementRewardCompleteListKey,
                   [table](uint64_t id) { return table->GetDataById(id) != nullptr; }, "chest");

    std::set<std::string> types;
    // Takes LogIn and StageClear as the two ends of an unbroken run of enum values. The counters
    // of a type outside that run are dropped from the save below, so a new type must lie between
    // them or the ends must move.
    for (int t = static_cast<int>(AchievementType::LogIn); t <= static_cast<int>(AchievementType::StageClear); ++t)
        types.insert(AchievementTypeExtensions::ToStringFast(static_cast<AchievementType>(t)));
    const std::pair<const char*, CounterMap (*)()> maps[] = {
        {MainAchievementCounterKey, &MainAchievementCounter},
        {WeeklyAchievementCounterKey, &WeeklyAchievementCounter},
        {DailyAchievementCounterKey, &DailyAchievementCounter},
        {MainAchievementClaimCounterKey, &MainAchievementClaimCounter},
    };
    for (const auto& [key, read] : maps) {
        if (!Detail::KeyExists(key)) continue;
        // Works on a copy, which goes back into the save only when something in it changed.
        CounterMap map = read();
        bool changed = false;
        for (auto it = map.begin(); it != map.end();) {
            if (!types.count(it->first)) {
                mend(key, fmt::format("counts \"{}\", which is no kind of achievement; it is dropped", it->first));
                // Erasing gives the next element, so this branch skips the increment at the loop's
                // end; advancing again would pass over an entry unchecked.
                it = map.erase(it);
                changed = true;
                continue;
            }
            if (it->second < 0) {
                mend(key, fmt::format("counts {} for \"{}\", below nothing; it is now 0", it->second, it->first));
                it->second = 0;
                changed = true;
            }
            ++it;
        }
        if (changed) File().Save(key, map);
    }
}

void MendIdleItems(Mends& mend) {
    const UnitKind kind = EquipKind();
    // Without the item table neither ids nor ranks can be judged, so the list stays untouched.
    if (!kind.tableLoaded || !Detail::KeyExists(OfflineEarningEquipListKey)) return;
    const IdRankList stored = OfflineEarningEquipList();
    IdRankList kept;
    for (size_t i = 0; i < stored.size(); ++i) {
        // A copy of the pair, so a mended rank leaves stored as it was for the comparison at the
        // end.
        auto [id, rank] = stored[i];
        bool known = true;
        auto ranks = kind.ranksOf(id, known);
        if (!known) {
            mend(OfflineEarningEquipListKey,
                 fmt::format("entry {} is item {}, which the tables do not know; it is dropped", i, id));
            continue;
        }
        const int32_t highest = ranks ? HighestRank(*ranks) : 0;
        if (highest > 0 && (rank < 1 || rank > highest)) {
            const int32_t fixed = std::clamp(rank, 1, highest);
            mend(OfflineEarningEquipListKey, fmt::format("entry {} (item {}): rank {} is now {}", i, id, rank, fixed));
            rank = fixed;
        }
        // Repeated entries are kept, unlike in MendIdList: the same item may stand here more than
        // once.
        kept.emplace_back(id, rank);
    }
    // Compares the contents and not just the sizes, because a mended rank changes the list without
    // shortening it.
    if (kept != stored) File().Save(OfflineEarningEquipListKey, kept);
}

}  // namespace

bool IsPosition(const Progress& p) {
    // Without wave tables no position can be called wrong, so each one passes, (0, 0) included.
    if (!HasWaves()) return true;
    auto waves = M().WaveMaster();
    return p.Zone >= 1 && p.Zone <= waves->MaxZone() && p.Wave >= 1 && p.Wave <= waves->MaxWaveOfZone(p.Zone);
}

Progress BestValidPosition() {
    const Progress best = BestProgress();
    // The test against (0, 0) matters when the tables are absent, as IsPosition then accepts it
    // too. A player without progress starts at 1-1.
    return IsPosition(best) && best != Progress{} ? best : Progress{1, 1};
}

int Run() {
    Mends mend;
    // Comes first so that the later steps do not read a value of another type. The result is
    // handed to MendPositions, which could not tell a lost position from a default one.
    const bool positionLost = DropValuesOfOtherTypes(mend);
    ClampNumbers(mend);
    MendPositions(mend, positionLost);
    MendTeam(mend);
    MendAchievementLists(mend);
    MendIdleItems(mend);
    // The count is of mends, not of keys: a unit given a new own id and a lower rank adds two.
    if (mend.count > 0) {
        engine::log::Warningf("[SaveData] {} damaged or dangling value{} of the save mended; the game goes on", mend.count,
                              mend.count == 1 ? "" : "s");
        SaveAtEndOfFrame();
    }
    return mend.count;
}

void RegisterStartupHook(int order) {
    engine::Application::AddStartupHook(engine::StartupPhase::BeforeFirstScene, "SaveData.Repair", [] {
        auto& masters = M();
        // The checks need the tables, so they are loaded here if nothing has done so before this
        // hook.
        if (!masters.WaveMaster()) masters.LoadMasters();
        try {
            Run();
        } catch (const std::bad_alloc&) {
            engine::log::Error("[SaveData] there was not enough memory to look the save over; it is used as it is");
        }
    }, order);
}

}  // namespace Pellmora::SaveData::Repair
