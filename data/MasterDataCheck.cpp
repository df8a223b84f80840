/*
 * Checks the master tables held by MasterManager against each other and against the ids and
 * positions the game relies on. CheckTables goes through the files of the three dictionaries
 * first, then the single tables, then the rules that link bosses, waves, battles and quests. A
 * broken rule is collected as text in a Checker and checking goes on, so one pass can report many
 * problems. CheckLoaded and LogBrokenRules work on whatever the manager already holds, while Run
 * loads the masters itself and also counts what the loader logged.
 */
#include "data/MasterDataCheck.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include <fmt/format.h>

#include "data/MasterDataChecker.h"
#include "data/MasterDictionary.h"
#include "data/MasterManager.h"
#include "data/OffsetID.h"
#include "data/TutorialId.h"
#include "data/UnitData.h"
#include "data/UserResourceType.h"
#include "engine/log/Log.h"

namespace Pellmora::MasterDataCheck {

namespace {

// The three files a unit names. A handle that is still null after its lookup makes CheckUnitFiles
// skip the length checks that need that file.
struct Files {
    std::shared_ptr<const GrowUpMaster> growUp;
    std::shared_ptr<const RankMaster> rank;
    std::shared_ptr<const CostMaster> cost;
};

// The position of the first row that is null or does not carry the number position + 1;
// none when the rows count 1, 2, 3, ... in order.
template <class List, class Number>
std::optional<size_t> FirstMisnumbered(const List& rows, Number number) {
    // Rows numbered 1, 2, 4 give 2: the row at position 2 should carry 3. Only the first mismatch
    // is returned, because one missing row shifts all the rows after it. An empty list gives none,
    // so callers test for emptiness themselves.
    for (size_t i = 0; i < rows.size(); ++i) {
        // The null test comes first, so the number callback can take its row by reference.
        if (!rows[i] || number(*rows[i]) != static_cast<int32_t>(i) + 1) return i;
    }
    return std::nullopt;
}

// Checks rate and max level on the well-numbered rows first, then reports the first misnumbered
// one.
void CheckFile(Checker& c, const std::string& name, const RankMaster& m) {
    const auto bad = FirstMisnumbered(m.rankList, [](const RankData& r) { return r.rank; });
    // Stops before the first bad row, or at the end when there is none. The rows in that range are
    // known to be non-null and to hold rank i + 1, which is why the body uses them without a null
    // test.
    for (size_t i = 0; i < bad.value_or(m.rankList.size()); ++i) {
        const auto& row = m.rankList[i];
        if (row->rate <= 0 || row->maxLv < 1) c.Broken(fmt::format("rank file {}: rank {} has no rate or max level", name, i + 1));
    }
    if (bad) {
        c.Broken(fmt::format("rank file {}: row {} should be rank {}", name, *bad, *bad + 1));
        return;
    }
    if (m.rankList.empty()) c.Broken("rank file " + name + " has no rows");
}

// CostMaster::GetDataByLv clamps the level to the row count and then searches by lv, so a gap
// leaves levels without a price. With rows 1, 2, 4 the levels 3 and 4 both clamp to 3, which no
// row has.
void CheckFile(Checker& c, const std::string& name, const CostMaster& m) {
    if (auto bad = FirstMisnumbered(m.costList, [](const CostData& r) { return r.lv; })) {
        c.Broken(fmt::format("cost file {}: row {} should be level {}", name, *bad, *bad + 1));
        return;
    }
    if (m.costList.empty()) c.Broken("cost file " + name + " has no rows");
}

// Growth rows are taken by position, so their lv is not compared here. What matters is that each
// row and its status exist; the first one lacking either ends the check.
void CheckFile(Checker& c, const std::string& name, const GrowUpMaster& m) {
    if (m.dataList.empty()) c.Broken("growth file " + name + " has no rows");
    for (size_t i = 0; i < m.dataList.size(); ++i) {
        if (!m.dataList[i] || !m.dataList[i]->status) {
            c.Broken(fmt::format("growth file {}: row {} is empty", name, i));
            return;
        }
    }
}

// One overload per file type lets the CheckFiles template count rows although the lists have
// different names.
size_t RowCount(const GrowUpMaster& m) { return m.dataList.size(); }
size_t RowCount(const RankMaster& m) { return m.rankList.size(); }
size_t RowCount(const CostMaster& m) { return m.costList.size(); }

// Every file a dictionary lists loaded, and each passes the checks of its kind.
template <class T>
void CheckFiles(Checker& c, const MasterDictionary<T>& files) {
    for (const auto& path : files.PathTableInResources()) {
        // Declared inside the loop so that each path starts with a null handle and no file is
        // checked with the rows of the one before it.
        std::shared_ptr<const T> t;
        const auto id = files.PathToId(path);
        if (!files.TryGetMaster(id, t)) {
            c.Broken(path + " did not load");
            // The row count and the checks below dereference t, so a file that did not load has to
            // be left here.
            continue;
        }
        // The row count is recorded before the checks, so the table is listed even when its rows
        // break a rule.
        c.Table(path, RowCount(*t));
        CheckFile(c, id, *t);
    }
}

// Takes the largest maxLv over all the rows rather than trusting the last one. Null rows are
// passed over, and a file without usable rows gives 0, which no growth or cost file is too short
// for.
int32_t MaxLevelOf(const RankMaster& m) {
    int32_t best = 0;
    for (const auto& row : m.rankList)
        if (row) best = std::max(best, row->maxLv);
    return best;
}

// A unit's named files exist and are long enough for its highest level.
void CheckUnitFiles(Checker& c, const std::string& kind, const UnitData& u) {
    auto& m = MasterManager::Instance();
    Files f;
    const std::string who = fmt::format("{} {}", kind, u.id);
    if (!m.TryGetGrowUpMaster(u.growUpId, f.growUp)) c.Broken(who + ": growth file \"" + u.growUpId + "\" does not exist");
    if (!m.TryGetRankMaster(u.rankId, f.rank)) c.Broken(who + ": rank file \"" + u.rankId + "\" does not exist");
    if (!m.TryGetCostMaster(u.costId, f.cost)) c.Broken(who + ": cost file \"" + u.costId + "\" does not exist");
    // The highest level comes from the rank file, so without it there is nothing to measure the
    // other two against. The level table check at the end is skipped as well.
    if (!f.rank) return;
    const int32_t maxLv = MaxLevelOf(*f.rank);
    // Growth needs a row for each level up to the highest: for a highest level of 50, 49 rows are
    // reported and 50 pass. GetData would not fail on a short file but repeat its last row, so the
    // shortage would not show in play.
    if (f.growUp && static_cast<int32_t>(f.growUp->dataList.size()) < maxLv)
        c.Broken(fmt::format("{}: growth file {} has {} rows for a highest level of {}", who, u.growUpId,
                             f.growUp->dataList.size(), maxLv));
    // A cost row prices the step up from its level, so the highest level needs none: for a highest
    // level of 50, 49 rows are enough and 48 are reported.
    if (f.cost && static_cast<int32_t>(f.cost->costList.size()) < maxLv - 1)
        c.Broken(fmt::format("{}: cost file {} has {} rows for a highest level of {}", who, u.costId,
                             f.cost->costList.size(), maxLv));
    if (u._statusList.empty()) c.Broken(who + ": no level table was built");
}

// Each record of a unit list: its id in the list's block, the kind's own rules, then its files.
template <class List, class OwnRules>
void CheckUnits(Checker& c, const std::string& table, const std::string& kind, IdType type, const List& list,
                OwnRules ownRules) {
    for (const auto& u : list) {
        // Null records are passed over without a report; ownRules and CheckUnitFiles both take a
        // reference.
        if (!u) continue;
        c.InBlock(table, u->id, type);
        ownRules(*u);
        CheckUnitFiles(c, kind, *u);
    }
}

// Compares the id of the unit nested in the boss record, not the record's own id, since waves and
// battles name the former. Records that are null or have no unit never match.
bool BossResolves(const BossMaster& bosses, uint64_t id) {
    return std::any_of(bosses.bossDataList.begin(), bosses.bossDataList.end(),
                       [&](const auto& b) { return b && b->boss && b->boss->id == id; });
}


// The masters must be loaded before this runs. Present decides whether a table's own block is
// entered, and the later rules that link two tables test both pointers, so an absent table skips
// only the rules that need it.
void CheckTables(Checker& c) {
    auto& m = MasterManager::Instance();

    // Files of the three dictionaries.
    CheckFiles(c, m.GrowUpMasters());
    CheckFiles(c, m.RankMasters());
    CheckFiles(c, m.CostMasters());

    if (auto t = m.ResourceMaster(); c.Present("MasterData/Resources", t)) {
        c.Table("MasterData/Resources", t->resourceList.size());
        // Goes from the enum to the table, so a resource type without a row is reported, while
        // extra rows in the table are accepted.
        for (auto type : AllUserResourceTypes) {
            const auto id = UserResourceTypeExtensions::GetId(type);
            if (!t->GetData(id)) c.Broken(fmt::format("MasterData/Resources: no row for resource {}", id));
        }
    }
    if (auto t = m.HeroMaster(); c.Present("MasterData/Heroes", t)) {
        c.Table("MasterData/Heroes", t->heroList.size());
        if (!t->GetDataById(OffsetID::HeroId)) c.Broken("MasterData/Heroes: hero 100001 is missing");
        CheckUnits(c, "MasterData/Heroes", "hero", IdType::Hero, t->heroList, [](const HeroData&) {});
    }
    if (auto t = m.MinionMaster(); c.Present("MasterData/Minions", t)) {
        c.Table("MasterData/Minions", t->minionList.size());
        CheckUnits(c, "MasterData/Minions", "minion", IdType::Minion, t->minionList, [](const MinionData&) {});
    }
    if (auto t = m.EquipMaster(); c.Present("MasterData/Equips", t)) {
        c.Table("MasterData/Equips", t->equipList.size());
        CheckUnits(c, "MasterData/Equips", "equipment", IdType::Equip, t->equipList, [&](const EquipData& u) {
            // The slot is stored in the record and also derived from the id; the two have to
            // agree.
            if (OffsetID::GetEquipSlotType(u.id) != u.slot)
                c.Broken(fmt::format("MasterData/Equips: item {} has slot {} but its id says {}", u.id,
                                     static_cast<int>(u.slot), static_cast<int>(OffsetID::GetEquipSlotType(u.id))));
        });
    }
    // The first launch grants sword 300001 and minion 200013, the tutorial's chest minion 200001;
    // offline earnings draw non-sword equipment from rank 1 up.
    if (auto equips = m.EquipMaster()) {
        auto sword = equips->GetDataById(300001);
        if (!sword || sword->slot != EquipSlot::Sword || sword->rank != 1)
            c.Broken("MasterData/Equips: the starting sword 300001 (a rank-1 sword) is missing");
        // none_of is true for an empty list, so a table without any equipment is reported here
        // too.
        if (std::none_of(equips->equipList.begin(), equips->equipList.end(),
                         [](const auto& e) { return e && e->slot != EquipSlot::Sword && e->rank == 1; }))
            c.Broken("MasterData/Equips: no rank-1 equipment other than swords");
    }
    if (auto minions = m.MinionMaster()) {
        // The braces give the list elements the type uint64_t, which GetDataById takes.
        for (uint64_t id : {uint64_t{200013}, uint64_t{200001}})
            if (!minions->GetDataById(id)) c.Broken(fmt::format("MasterData/Minions: minion {} is missing", id));
    }
    if (auto t = m.MergeMaster(); c.Present("MasterData/Merge", t)) {
        c.Table("MasterData/Merge", t->mergeList.size());
        for (const auto& u : t->mergeList) {
            if (!u) continue;
            c.InBlock("MasterData/Merge", u->id, IdType::Merge);
            std::shared_ptr<const CostMaster> cost;
            // Only the existence of the cost file is tested; a merge row has no rank file here to
            // give a required length.
            if (!m.TryGetCostMaster(u->costId, cost))
                c.Broken(fmt::format("merge {}: cost file \"{}\" does not exist", u->id, u->costId));
        }
    }
    if (auto t = m.TutorialMaster(); c.Present("MasterData/Tutorial", t)) {
        c.Table("MasterData/Tutorial", t->list.size());
        for (const auto& u : t->list)
            if (u) c.InBlock("MasterData/Tutorial", u->id, IdType::Tutorial);
        for (auto step : AllTutorialSteps) {
            // A step's enum value is also the id of its row.
            const auto id = static_cast<uint64_t>(static_cast<int32_t>(step));
            if (!t->GetData(id))
                c.Broken(fmt::format("MasterData/Tutorial: no row for step {} ({})", id, TutorialIdExtension::ToName(step)));
        }
    }
    if (auto t = m.PlayerLvMaster(); c.Present("MasterData/PlayerLv", t)) {
        c.Table("MasterData/PlayerLv", t->dataList.size());
        if (auto bad = FirstMisnumbered(t->dataList, [](const PlayerLvData& d) { return d.lv; }))
            c.Broken(fmt::format("MasterData/PlayerLv: row {} should be level {}", *bad, *bad + 1));
        // FirstMisnumbered finds nothing wrong with an empty list, so this case needs its own
        // test.
        if (t->dataList.empty()) c.Broken("MasterData/PlayerLv has no rows");
    }
    if (auto t = m.GachaMaster(); c.Present("MasterData/Gacha", t)) {
        c.Table("MasterData/Gacha", t->dataList.size());
        if (t->dataList.empty()) c.Broken("MasterData/Gacha has no rows");
        for (const auto& g : t->dataList) {
            // A null row is reported here, unlike in the unit tables, and must be left before its
            // fields are read.
            if (!g) {
                c.Broken("MasterData/Gacha: a row is empty");
                continue;
            }
            if (g->prob <= 0) c.Broken(fmt::format("MasterData/Gacha: rank {} has a weight that is not positive", g->rank));
            if (g->rank < 1) c.Broken(fmt::format("MasterData/Gacha: a row has rank {}; ranks start at 1", g->rank));
        }
        // Each rank is held as many times as its weight, so the sum is the draw table's size.
        if (const int64_t total = t->TotalWeight(); total > GachaMaster::MaxTotalWeight)
            c.Broken(fmt::format("MasterData/Gacha: the weights add up to {}, more than the {} a draw can hold; no rank "
                                 "could be drawn",
                                 total, GachaMaster::MaxTotalWeight));
    }
    if (auto t = m.AchievementMaster(); c.Present("MasterData/Achievement", t)) {
        c.Table("MasterData/Achievement", t->dataList.size());
        for (const auto& a : t->dataList) {
            if (!a) continue;
            c.InBlock("MasterData/Achievement", a->id, IdType::Achievement);
            try {
                size_t used = 0;
                (void)std::stoi(a->param, &used);
                // stoi stops at the first character that is not part of the number: "12a" gives 12
                // with used at 2, while the size is 3. The throw sends that case to the same
                // handler as text without a number or a value too large for int, both of which
                // stoi throws on itself.
                if (used != a->param.size()) throw std::invalid_argument(a->param);
            } catch (const std::exception&) {
                c.Broken(fmt::format("MasterData/Achievement: {} has a target \"{}\" that is not a number", a->id, a->param));
            }
        }
    }
    if (auto t = m.AchievementRewardMaster(); c.Present("MasterData/AchievementReward", t)) {
        c.Table("MasterData/AchievementReward", t->dataList.size());
        for (const auto& a : t->dataList)
            if (a) c.InBlock("MasterData/AchievementReward", a->id, IdType::AchievementReward);
    }

    // Kept outside the if because the wave and battle rules further down look up bosses in it.
    auto bosses = m.BossMaster();
    if (c.Present("MasterData/Boss", bosses)) {
        c.Table("MasterData/Boss", bosses->bossDataList.size());
        std::shared_ptr<const GrowUpMaster> g;
        std::shared_ptr<const RankMaster> r;
        if (!m.TryGetGrowUpMaster(bosses->growUpId, g))
            c.Broken("MasterData/Boss: growth file \"" + bosses->growUpId + "\" does not exist");
        if (!m.TryGetRankMaster(bosses->rankUpId, r))
            c.Broken("MasterData/Boss: rank file \"" + bosses->rankUpId + "\" does not exist");
        for (const auto& b : bosses->bossDataList) {
            if (!b) continue;
            c.InBlock("MasterData/Boss", b->id, IdType::Boss);
            // Only the result of the lookup counts; r is reused as a place for the file.
            if (!m.TryGetRankMaster(b->rankId, r))
                c.Broken(fmt::format("boss {}: rank file \"{}\" does not exist", b->id, b->rankId));
        }
        if (bosses->statusList.empty()) c.Broken("MasterData/Boss: no boss level table was built");
    }

    // These four are fetched together and stay in scope because the rules below compare them with
    // each other.
    auto quests = m.QuestMaster();
    auto waves = m.WaveMaster();
    auto offline = m.OfflineEarningMaster();
    auto battles = m.BossBattleMaster();
    if (c.Present("MasterData/Quest", quests)) c.Table("MasterData/Quest", quests->dataList.size());
    if (c.Present("MasterData/OfflineEarning", offline)) c.Table("MasterData/OfflineEarning", offline->dataList.size());
    if (c.Present("MasterData/BossBattle", battles)) c.Table("MasterData/BossBattle", battles->bossBattleDatalist.size());
    if (c.Present("MasterData/Waves", waves)) {
        c.Table("MasterData/Waves", waves->waveList.size());
        for (const auto& w : waves->waveList) {
            if (!w) continue;
            c.InBlock("MasterData/Waves", w->id, IdType::Wave);
            // The wave number is the last two decimal digits of the id after division by
            // WaveSeparateUnit: a quotient of 10203 means wave 3. The remainder is at most 99, so
            // a row with a higher wave is reported whatever its id.
            if (static_cast<int32_t>((w->id / OffsetID::WaveSeparateUnit) % 100) != w->wave)
                c.Broken(fmt::format("MasterData/Waves: row {} is of wave {} but its id says wave {}", w->id, w->wave,
                                     (w->id / OffsetID::WaveSeparateUnit) % 100));
            if (bosses && !BossResolves(*bosses, w->bossId))
                c.Broken(fmt::format("MasterData/Waves: row {} names boss {}, which no boss record has", w->id, w->bossId));
        }
    }
    if (battles && bosses) {
        for (const auto& b : battles->bossBattleDatalist) {
            if (!b) continue;
            // A battle without a boss is reported like one whose boss is unknown, whereas null
            // escorts are passed over.
            if (!b->boss || !BossResolves(*bosses, b->boss->id))
                c.Broken(fmt::format("MasterData/BossBattle: {}-{} names a boss that no boss record has", b->zone, b->stage));
            for (const auto& e : b->minions)
                if (e && !BossResolves(*bosses, e->id))
                    c.Broken(fmt::format("MasterData/BossBattle: {}-{} names escort {}, which no boss record has", b->zone,
                                         b->stage, e->id));
        }
    }
    if (quests) {
        // Every quest position is a reachable battle position (and best progress).
        for (const auto& q : quests->dataList) {
            // The quest table leads: each of its positions is looked up in the three other tables,
            // so a single position can give up to three messages. Rows there for positions that no
            // quest has are not reported.
            if (!q) continue;
            const auto where = fmt::format("{}-{}", q->zone, q->stage);
            // A null first entry stands for a position without wave rows.
            if (waves && waves->GetWaveDataList(q->zone, q->stage).front() == nullptr)
                c.Broken("MasterData/Waves: no wave rows for quest position " + where);
            if (offline && !offline->GetData(q->zone, q->stage))
                c.Broken("MasterData/OfflineEarning: no row for best progress " + where);
            if (battles && !battles->GetBossBattleData(q->zone, q->stage))
                c.Broken("MasterData/BossBattle: no boss battle for quest position " + where);
        }
    }
    CheckRecords(c);
}

// Starts from a new Checker each time, so repeated calls do not add up their findings.
Checker CheckAll() {
    Checker c;
    CheckTables(c);
    return c;
}

}  // namespace

// Does not load anything. The result is the number of broken rules, not an exit status, and
// problems the loader logged earlier are not in it.
int CheckLoaded(std::ostream& out) {
    const Checker c = CheckAll();
    for (const auto& t : c.Tables()) out << t << "\n";
    for (const auto& b : c.BrokenRules()) out << "broken: " << b << "\n";
    return static_cast<int>(c.BrokenRules().size());
}

// Writes the broken rules as warnings to the log and leaves out the row counts.
int LogBrokenRules() {
    const Checker c = CheckAll();
    for (const auto& b : c.BrokenRules()) engine::log::Warning("[MasterData] broken: " + b);
    return static_cast<int>(c.BrokenRules().size());
}

// Loads the masters, checks them and returns a process-style status: 0 when nothing is broken, 1
// otherwise, however many problems there are.
int Run(std::ostream& out) {
    std::vector<std::string> loadProblems;
    {
        // Whatever the loader logs is a broken table or record.
        engine::log::Capture logs;
        // Has to run while the capture exists, as the loader's messages are read from it. Their
        // texts are copied to loadProblems, which outlives the block. CheckAll runs after the
        // block, so only messages from loading are counted as load problems.
        MasterManager::Instance().LoadMasters();
        for (const auto& e : logs.Entries())
            if (e.level >= engine::log::Level::Warning) loadProblems.push_back(e.text);
    }
    const Checker c = CheckAll();
    for (const auto& t : c.Tables()) out << t << "\n";
    for (const auto& p : loadProblems) out << "broken: " << p << "\n";
    for (const auto& b : c.BrokenRules()) out << "broken: " << b << "\n";
    // Loader messages and broken rules count alike, so a load that logged one warning fails the
    // run even when all the rules hold.
    const size_t broken = loadProblems.size() + c.BrokenRules().size();
    out << (broken == 0 ? std::string("master data: every rule holds\n") : fmt::format("master data: {} broken rules\n", broken));
    return broken == 0 ? 0 : 1;
}

}  // namespace Pellmora::MasterDataCheck
