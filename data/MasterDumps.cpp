// Debug texts of the master tables, one labelled line per field.
#include <fmt/format.h>

#include "data/BattleMasters.h"
#include "data/EquipMaster.h"
#include "data/GrowUpMaster.h"
#include "data/HeroMaster.h"
#include "data/MergeMaster.h"
#include "data/MinionMaster.h"
#include "data/ProgressionMasters.h"
#include "data/StatusExtensions.h"

namespace Pellmora {

namespace {

// Adds the newline itself, so callers pass text without one.
void Line(std::string& out, const std::string& text) {
    out += text;
    out += '\n';
}

// A table's text: the heading, then each record's lines; null records are left out.
template <class List, class Lines>
std::string Rows(std::string heading, const List& list, Lines lines) {
    // The callback appends to out directly and gets the dereferenced record, so it needs no null
    // test for the record itself. An empty table gives the heading alone.
    std::string out = std::move(heading);
    for (const auto& row : list)
        if (row) lines(out, *row);
    return out;
}

// The rank line takes its label from the caller: equipment says "Rank", units say "Grade".
void UnitHeadLines(std::string& out, const UnitData& u, const char* gradeLabel) {
    Line(out, fmt::format("ID:{0}", u.id));
    Line(out, "\tName:" + u.name);
    // gradeLabel is a whole format string known only at run time, so fmt::runtime is needed to
    // pass it. "\tGrade:{0}" with rank 3 prints a tab and "Grade:3"; a malformed label throws
    // fmt::format_error when the dump runs.
    Line(out, fmt::format(fmt::runtime(gradeLabel), static_cast<int>(u.rank)));
}

// Separate from the head lines because EquipMaster::Dump writes the slot between the two.
void UnitBodyLines(std::string& out, const UnitData& u) {
    Line(out, "\tDescription:" + u.description);
    Line(out, "\tGrowUpId:" + u.growUpId);
    Line(out, fmt::format("\tLv1Atk:{0}", u.AtkLv1()));
    Line(out, fmt::format("\tLv1Def:{0}", u.DefLv1()));
    Line(out, fmt::format("\tLv1Hp:{0}", u.HpLv1()));
}

void UnitLines(std::string& out, const UnitData& u, const char* gradeLabel) {
    UnitHeadLines(out, u, gradeLabel);
    UnitBodyLines(out, u);
}

// For i 0, id 5 and param 20 this gives two tabs and "[0] ID:5, Param:20". The newline is left to
// Line.
std::string RewardLine(size_t i, const RewardData& r) {
    return fmt::format("\t\t[{0}] ID:{1}, Param:{2}", i, r.id, r.param);
}

// The fields are split by carriage returns and no newline follows, so a monster stays one line for
// a reader that splits at '\n'. Id 7, level 3 and rank 2 give "ID: 7\rLv: 3\rRank: 2".
std::string MonsterText(const MonsterEntity& m) {
    return fmt::format("ID: {0}\r", m.id) + fmt::format("Lv: {0}\r", m.lv) + fmt::format("Rank: {0}", m.rank);
}

}  // namespace

std::string HeroMaster::Dump() const {
    // UnitLines sees only the UnitData part of the hero, so a field that HeroData alone has would
    // need its own Line here, as speed has for minions.
    return Rows("Hero:\n", heroList, [](std::string& out, const auto& h) { UnitLines(out, h, "\tGrade:{0}"); });
}

std::string MinionMaster::Dump() const {
    return Rows("Minions:\n", minionList, [](std::string& out, const auto& m) {
        UnitLines(out, m, "\tGrade:{0}");
        Line(out, fmt::format("\tLv1Speed:{0}", m.SpeedLv1()));
    });
}

std::string EquipMaster::Dump() const {
    return Rows("Equips:\n", equipList, [](std::string& out, const auto& e) {
        UnitHeadLines(out, e, "\tRank:{0}");
        Line(out, fmt::format("\tSlot:{0}", static_cast<int>(e.slot)));
        UnitBodyLines(out, e);
        // The level comes from the position in the table, padded to three digits: index 0 prints
        // Lv001 and index 99 Lv100. A null row is left out, but the rows after it keep their own
        // level numbers.
        for (size_t i = 0; i < e._statusList.size(); ++i) {
            const auto& row = e._statusList[i];
            if (!row) continue;
            Line(out, fmt::format("\t\t[Lv{0:03}] Atk:{1}", i + 1, row->atk));
            Line(out, fmt::format("\t\t[Lv{0:03}] Def:{1}", i + 1, row->def));
            Line(out, fmt::format("\t\t[Lv{0:03}] Hp :{1}", i + 1, row->hp));
        }
    });
}

std::string MergeMaster::Dump() const {
    return Rows("Merge:\n", mergeList, [](std::string& out, const auto& m) {
        Line(out, fmt::format("ID:{0}", m.id));
        Line(out, "\tName:" + m.name);
        Line(out, "\tDescription:" + m.description);
        Line(out, "\tCostId:" + m.costId);
    });
}

std::string RankMaster::Dump() const {
    return Rows("Rank:\n", rankList, [](std::string& out, const auto& r) {
        // Appended without Line, because the text has its own breaks. It ends in a newline and
        // three tabs, so a record after the first starts indented, on the line the previous one
        // left open.
        out += fmt::format("Id:{0}\n\tRank:{1}\n\t\tRate{2}\n\t\tMaxLv:{3}\n\t\t\t", r.id, r.rank, r.rate, r.maxLv);
    });
}

std::string GrowUpMaster::Dump() const {
    return Rows(std::string(), dataList, [](std::string& out, const auto& g) {
        // The null test in Rows covers the record, this one its nested status; returning skips
        // this record only.
        if (!g.status) return;
        out += fmt::format("Id:{0}\n\tLv:{1}\n\t\tHp{2}\n\t\tAtk:{3}\n\t\tDef:{4}\n\t\t\t", g.id, g.lv, g.status->hp,
                           g.status->atk, g.status->def);
    });
}

std::string CostMaster::Dump() const {
    return Rows("Id:" + id + "\n\t\n\t\t\t", costList, [](std::string& out, const auto& row) {
        out += "Id:" + row.id + "\n\t\n\t\t\t";
        // Each cost is a pair of lines, resource id and then price: resource 3 at 50 adds "3",
        // then "50". A row without costs leaves just its id, and the level number is not printed.
        for (const auto& c : row.costs) out += fmt::format("{0}\n\t\t\t{1}\n\t\t\t", c.resourceId, c.price);
    });
}

std::string PlayerLvMaster::Dump() const {
    return Rows("PlayerLevelMaster:\n", dataList, [](std::string& out, const auto& d) {
        Line(out, fmt::format("Lv:{0}", d.lv));
        Line(out, fmt::format("Exp:{0}", d.exp));
        Line(out, fmt::format("Reward:{0}", d.reward.id));
        Line(out, fmt::format("Param:{0}", d.reward.param));
    });
}

std::string OfflineEarningMaster::Dump() const {
    return Rows("OfflineEarning:\n", dataList, [](std::string& out, const auto& d) {
        Line(out, fmt::format("{0}-{1}", d.zone, d.stage));
        Line(out, fmt::format("\tCoin:{0}", d.coin));
        Line(out, fmt::format("\tCharacterExp:{0}", d.characterExp));
        Line(out, fmt::format("\tEquipExp:{0}", d.equipExp));
        Line(out, fmt::format("\tPlayerExp:{0}", d.playerExp));
        Line(out, fmt::format("\tEquip:{0}", d.equip));
        // The index starts at 0 but the label at 1, so equipRates[0] prints as EquipRate1.
        for (size_t i = 0; i < d.equipRates.size(); ++i)
            Line(out, fmt::format("\tEquipRate{0}:{1}", i + 1, d.equipRates[i]));
    });
}

std::string TutorialMaster::Dump() const {
    return Rows("Tutorial:\n", list, [](std::string& out, const auto& d) {
        Line(out, fmt::format("ID:{0}", d.id));
        Line(out, fmt::format("\tCharacterAnchorType:{0}", static_cast<int>(d.characterAnchorType)));
        Line(out, fmt::format("\tBalloonType:{0}", static_cast<int>(d.balloonType)));
        Line(out, fmt::format("\tFingerType:{0}", static_cast<int>(d.fingerType)));
        Line(out, "\tText:" + d.text);
    });
}

std::string AchievementMaster::Dump() const {
    return Rows("AchievementMaster:\n", dataList, [](std::string& out, const auto& d) {
        Line(out, fmt::format("Id:{0}", d.id));
        Line(out, fmt::format("\tCategory:{0}", static_cast<int>(d.category)));
        Line(out, fmt::format("\tType:{0}", static_cast<int>(d.type)));
        // param is text in this table, so it is joined as it stands, even when it is not the
        // number CheckTables expects.
        Line(out, "\tParam:" + d.param);
        Line(out, "\tText:" + d.text);
        Line(out, fmt::format("\tRewardId:{0}", d.reward.id));
        Line(out, fmt::format("\tRewardParam:{0}", d.reward.param));
    });
}

std::string AchievementRewardMaster::Dump() const {
    return Rows("AchievementRewardMaster:\n", dataList, [](std::string& out, const auto& d) {
        Line(out, fmt::format("Id:{0}", d.id));
        Line(out, fmt::format("\tCategory:{0}", static_cast<int>(d.category)));
        Line(out, fmt::format("\tItemCount:{0}", d.itemCount));
        Line(out, "\tRewards:");
        for (size_t i = 0; i < d.rewards.size(); ++i) Line(out, RewardLine(i, d.rewards[i]));
    });
}

std::string GachaMaster::Dump() const {
    return Rows("GachaMaster:\n", dataList, [](std::string& out, const auto& d) {
        // The fields end in carriage returns and only the record ends in a newline, so a record is
        // a single line when split at '\n'.
        out += "GachaData\r";
        out += fmt::format("\tRank: {0}\r", d.rank);
        out += fmt::format("\tProb: {0}\r", d.prob);
        out += fmt::format("\tTenGachaFixed: {0}\r", d.tenGachaFixed);
        out += '\n';
    });
}

std::string ResourceMaster::Dump() const {
    return Rows("Resources:\n", resourceList, [](std::string& out, const auto& d) {
        Line(out, fmt::format("ID:{0}", d.id));
        Line(out, "\tName:" + d.name);
        Line(out, "\tSaveKey:" + d.saveKey);
        Line(out, "\tDescription:" + d.description);
    });
}

std::string WaveMaster::Dump() const {
    return Rows("Waves:\n", waveList, [](std::string& out, const auto& w) {
        Line(out, fmt::format("ID:{0}", w.id));
        Line(out, fmt::format("\tZone:{0}", w.zone));
        Line(out, fmt::format("\tWave:{0}", w.wave));
        Line(out, fmt::format("\tSequence:{0}", w.sequence));
        Line(out, fmt::format("\tDelay:{0}", w.delay));
        Line(out, fmt::format("\tBossId:{0}", w.bossId));
        // Spelled out because fmt would print a bool as "true" or "false" in lower case.
        Line(out, fmt::format("\tIsBoss:{0}", w.isBoss ? "True" : "False"));
        Line(out, fmt::format("\tLv:{0}", w.lv));
        Line(out, fmt::format("\tRank:{0}", static_cast<int>(w.rank)));
        Line(out, fmt::format("\tSpawnPos:{0}", static_cast<int>(w.spawnPosType)));
    });
}

std::string BossMaster::Dump() const {
    return Rows("Boss:\n", bossDataList, [](std::string& out, const auto& b) {
        Line(out, "Name: " + b.name);
        // A missing monster or status leaves the label with nothing after it, so the line stays
        // and no null is dereferenced.
        Line(out, "Boss: " + (b.boss ? MonsterText(*b.boss) : std::string()));
        Line(out, "RankId: " + b.rankId);
        Line(out, "Status: " + (b.status ? Boss::StatusExtensions::Dump(*b.status) : std::string()));
        Line(out, "GrowUpId: " + b.growUpId);
        Line(out, fmt::format("AtkRange: {0}", static_cast<int>(b.atkRange)));
        for (size_t i = 0; i < b.skills.size(); ++i) Line(out, fmt::format("skill{0}: {1}", i, b.skills[i]));
    });
}

std::string BossBattleMaster::Dump() const {
    return Rows(std::string(), bossBattleDatalist, [](std::string& out, const auto& d) {
        Line(out, fmt::format("Zone {0}", d.zone));
        Line(out, fmt::format("Stage {0}", d.stage));
        Line(out, "Boss " + (d.boss ? MonsterText(*d.boss) : std::string()));
        // A null escort still gets its line, with the index and no data, so the numbers match the
        // positions in minions: with the second of three null, Minion1 is blank and the last is
        // still Minion2.
        for (size_t i = 0; i < d.minions.size(); ++i)
            Line(out, fmt::format("Minion{0} {1}", i, d.minions[i] ? MonsterText(*d.minions[i]) : std::string()));
    });
}

std::string QuestMaster::Dump() const {
    return Rows("QuestMaster:\n", dataList, [](std::string& out, const auto& q) {
        // The position, such as "2-5", has the same form as in the offline earning dump and in the
        // check messages, so one search finds all of them.
        Line(out, fmt::format("{0}-{1}", q.zone, q.stage));
        Line(out, fmt::format("\tBossLv:{0}", q.bossLv));
        Line(out, fmt::format("\tCoin:{0}", q.coin));
        Line(out, fmt::format("\tCoinEvery:{0}", q.coinEvery));
        Line(out, fmt::format("\tCharaExp:{0}", q.characterExp));
        Line(out, fmt::format("\tEquipExp:{0}", q.equipExp));
        Line(out, fmt::format("\tPlayerExp:{0}", q.playerExp));
        Line(out, "\tRewards:");
        for (size_t i = 0; i < q.rewards.size(); ++i) Line(out, RewardLine(i, q.rewards[i]));
    });
}

}  // namespace Pellmora
