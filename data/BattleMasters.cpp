/*
 * Holds the lookups and derived figures of the battle tables: waves, bosses, boss line-ups, quests
 * and the built-in quest events. After reading, WaveMaster::Setup must run before its lookups by
 * id or wave number, and BossMaster::SetupStatusTable before bosses are asked for by level; the
 * other lookups scan the lists as read. GetBossData is where tables meet: it joins a boss record,
 * the common level table and a rank row from MasterManager into a fresh copy. A single-row lookup
 * that finds nothing gives null, which callers have to handle. The quest-event tables are filled
 * by start-up hooks instead of a file.
 */
#include "data/BattleMasters.h"

#include <algorithm>
#include <stdexcept>

#include "data/MasterJson.h"
#include "data/MasterLookup.h"
#include "data/MasterManager.h"
#include "data/OffsetID.h"
#include "data/SaveData.h"
#include "data/StatusExtensions.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"

namespace Pellmora {

namespace {

using MasterLookup::FirstWhere;

// The largest key among the rows the predicate accepts; 0 when it accepts none.
template <class List, class Pred, class Key>
int32_t LargestWhere(const List& list, Pred pred, Key key) {
    // The flag lets the first accepted key replace the starting 0, so a lone key of -3 gives -3; 0
    // comes back only when nothing matched or 0 is itself the largest.
    int32_t best = 0;
    bool any = false;
    for (const auto& row : list) {
        if (!row || !pred(*row)) continue;
        best = any ? std::max(best, key(*row)) : key(*row);
        any = true;
    }
    return best;
}

}  // namespace

// ---- waves

void WaveMaster::Setup() {
    // Cleared first so that running Setup again does not list each row twice.
    _waveDictionary.clear();
    for (const auto& row : waveList) {
        if (!row) continue;
        // The wave number comes from the id and not from the row's wave field: 30512 / 100 = 305,
        // and 305 % 100 = 5.
        const auto number = static_cast<int32_t>((row->id / OffsetID::WaveSeparateUnit) % 100);
        auto& list = _waveDictionary[number];
        if (list.empty()) list.reserve(16);
        list.push_back(row);
    }
}

WaveMaster::WaveList WaveMaster::GetWaveDataList(int32_t zone, int32_t wave) const {
    WaveList rows;
    for (const auto& row : waveList) {
        if (row && row->zone == zone && row->wave == wave) rows.push_back(row);
    }
    // The braces build a list of size 1 whose element is null, so callers must test the element;
    // empty() is false here too.
    if (rows.empty()) return WaveList{nullptr};
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->sequence < b->sequence; });
    return rows;
}

int32_t WaveMaster::MaxWaveOfZone(int32_t zone) const {
    return LargestWhere(
        waveList, [&](const WaveData& w) { return w.zone == zone; }, [](const WaveData& w) { return w.wave; });
}

int32_t WaveMaster::MaxZone() const {
    return LargestWhere(waveList, [](const WaveData&) { return true; }, [](const WaveData& w) { return w.zone; });
}

// Uses the same arithmetic as Setup, so an id leads to the list its row was filed under. Before
// Setup the index is empty and the result is null.
std::shared_ptr<WaveData> WaveMaster::GetDataById(uint64_t id) const {
    const auto* list = GetDataListByWave(static_cast<int32_t>((id / OffsetID::WaveSeparateUnit) % 100));
    return list ? MasterLookup::FindById(*list, id) : nullptr;
}

// The pointer refers into the index; the next Setup clears it and leaves the pointer dangling.
const WaveMaster::WaveList* WaveMaster::GetDataListByWave(int32_t wave) const {
    auto it = _waveDictionary.find(wave);
    return it == _waveDictionary.end() ? nullptr : &it->second;
}

// ---- bosses

std::shared_ptr<BossData> BossData::Clone() const {
    // Copying the record copies only the pointers to its boss entry and status. The next two lines
    // give the copy its own objects; without them, setting a level on the copy would change the
    // master record.
    auto copy = std::make_shared<BossData>(*this);
    copy->boss = boss ? boss->Clone() : nullptr;
    copy->status = status ? Boss::StatusExtensions::Clone(*status) : nullptr;
    return copy;  // skills were copied with the record
}

void BossMaster::SetupStatusTable() {
    if (bossDataList.empty() || !bossDataList.front()) throw std::runtime_error("the boss list is empty");
    const auto& first = bossDataList.front();
    // Works from a clone, so the first record keeps its own status object, which GetBossData still
    // reads for the scripted fights.
    StatusPtr lv1 = first->status ? Boss::StatusExtensions::Clone(*first->status) : nullptr;
    MasterUtility::SetupStatusTable(lv1, growUpId, &statusList);
}

std::shared_ptr<BossData> BossMaster::GetBossData(uint64_t id, int32_t rank, int32_t level) const {
    auto& manager = MasterManager::Instance();
    std::shared_ptr<const GrowUpMaster> growUp;
    // A missing growth table is only logged here, as the figures below come from statusList or the
    // record. A missing rank table is logged too, and then ends in null at the rank row check.
    if (!manager.TryGetGrowUpMaster(growUpId, growUp))
        engine::log::Error("GrowUpMaster] should be pre-loaded. [" + growUpId + "].");
    std::shared_ptr<const RankMaster> rankMaster;
    if (!manager.TryGetRankMaster(rankUpId, rankMaster))
        engine::log::Error("RankMaster] should be pre-loaded. [" + rankUpId + "].");

    // Compares the id of the boss entry, not the record's own id. The null check on the entry also
    // guarantees that the clone has one to write level and rank into.
    auto found = FirstWhere(bossDataList, [&](const BossData& b) { return b.boss && b.boss->id == id; });
    if (!found) return nullptr;

    auto copy = found->Clone();
    copy->boss->lv = level;
    copy->boss->rank = rank;

    // The two scripted tutorial fights use the record's own figures, also when the first one is
    // fought again after it was lost (its step has moved on to 700131 by then).
    const bool scripted = SaveData::Tutorial::IsNext(TutorialId::TdWorldComingFirstEnemy) ||
                          SaveData::Tutorial::IsNext(TutorialId::TdWorldLetsDefeatFirstEnemy) ||
                          SaveData::Tutorial::IsNext(TutorialId::TdWorldLetsDefeat3Enemies);
    // In a scripted fight the level does not affect the figures, but the rank rate below still
    // applies to them. Either source may be null, hence the check that follows.
    StatusPtr base = scripted ? found->status : GetRank1StatusByLv(level);
    if (!base) {
        engine::log::Error("[GetBossData] no boss status for level " + std::to_string(level) + ".");
        return nullptr;
    }
    auto rankRow = rankMaster ? rankMaster->GetDataByRank(rank) : nullptr;
    if (!rankRow) {
        engine::log::Error("[GetBossData] no rank row for rank " + std::to_string(rank) + " in [" + rankUpId + "].");
        return nullptr;
    }
    // The rate is a percentage: attack 250 at rate 120 gives 250 * 120 / 100 = 300. Multiplying
    // comes first because 120 / 100 alone would be 1 and lose the increase. Speed is not scaled by
    // rank.
    const int64_t rate = rankRow->rate;
    copy->status = std::make_shared<Pellmora::Status>(base->atk * rate / 100, base->def * rate / 100,
                                                      base->hp * rate / 100, base->speed);
    return copy;
}

// ---- boss battles and quests

std::shared_ptr<BossBattleData> BossBattleMaster::GetBossBattleData(int32_t zone, int32_t stage) const {
    return FirstWhere(bossBattleDatalist, [&](const BossBattleData& d) { return d.zone == zone && d.stage == stage; });
}

std::shared_ptr<QuestData> QuestMaster::GetData(int32_t zone, int32_t stage) const {
    return FirstWhere(dataList, [&](const QuestData& d) { return d.zone == zone && d.stage == stage; });
}

int32_t QuestMaster::GetTotalStage(int32_t zone, int32_t stage) const {
    // The position counts rows over the whole list, across zones: a match at index 0 gives 1.
    const int32_t i =
        MasterLookup::IndexWhere(dataList, [&](const QuestData& d) { return d.zone == zone && d.stage == stage; });
    return i < 0 ? -1 : i + 1;
}

// ---- quest events

void QuestEnemyEventMaster::Parse(const std::string&) { Instance()._data = {QuestEnemyEventData{1, 100, 1}}; }
// The text is ignored and the assignment replaces the whole table, so calling this again still
// leaves one row. The three rates add up to 1.
void QuestEventMaster::Parse(const std::string&) { Instance()._data = {QuestEventData{1, {0.8f, 0.15f, 0.05f}}}; }
void QuestTreasureEventMaster::Parse(const std::string&) {
    Instance()._data = {QuestTreasureEventData{1, 200, {0.9f, 0.09f, 0.01f}}};
}
void QuestEnemyEventMaster::Initialize() { Parse({}); }
void QuestEventMaster::Initialize() { Parse({}); }
void QuestTreasureEventMaster::Initialize() { Parse({}); }

// All three hooks get the same order value. Until they have run, Get returns null for these
// tables.
void RegisterQuestEventStartupHooks(int order) {
    using engine::Application::AddStartupHook;
    AddStartupHook(engine::StartupPhase::BeforeFirstScene, "QuestEnemyEventMaster.Initialize",
                   &QuestEnemyEventMaster::Initialize, order);
    AddStartupHook(engine::StartupPhase::BeforeFirstScene, "QuestEventMaster.Initialize", &QuestEventMaster::Initialize,
                   order);
    AddStartupHook(engine::StartupPhase::BeforeFirstScene, "QuestTreasureEventMaster.Initialize",
                   &QuestTreasureEventMaster::Initialize, order);
}

// ---- reading

PELLMORA_READ_FIELDS(WaveData, need(id), need(zone), need(wave), need(sequence), need(delay), need(isBoss),
                     need(bossId), need(lv), need(rank), need(spawnPosType))
PELLMORA_READ_FIELDS(WaveMaster, need(waveList))
PELLMORA_READ_FIELDS(MonsterEntity, need(id), need(lv), need(rank))
PELLMORA_READ_FIELDS(BossData, need(id), may(name), need(boss), need(rankId), need(status), need(growUpId),
                     need(atkRange), may(skills))
PELLMORA_READ_FIELDS(BossMaster, need(bossDataList), need(growUpId), need(rankUpId))
PELLMORA_READ_FIELDS(BossBattleData, need(zone), need(stage), need(boss), may(minions))
PELLMORA_READ_FIELDS(BossBattleMaster, need(bossBattleDatalist))
PELLMORA_READ_FIELDS(QuestData, need(zone), need(stage), need(bossLv), need(coin), need(coinEvery),
                     need(characterExp), need(equipExp), need(playerExp), may(rewards), may(minionId))
PELLMORA_READ_FIELDS(QuestMaster, need(dataList))

}  // namespace Pellmora
