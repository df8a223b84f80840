// The rules of single master records: the values the game's rules divide by, multiply with,
// count down or add up are in range, every reward names something that can be granted, and no
// two records of a table share an id. Each broken rule names its table, its record and the
// field.
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/MasterDataChecker.h"
#include "data/MasterManager.h"
#include "data/UserResourceType.h"

namespace Pellmora::MasterDataCheck {

namespace {

// Serves both as the record's name in a message and as the key that Unique counts, so a duplicate
// is reported in the same words as other faults of that record.
std::string Id(uint64_t id) { return fmt::format("id {}", id); }
// The dash keeps different pairs apart: zone 1 stage 12 gives "1-12" and zone 11 stage 2 gives
// "11-2", which would both read "112" without it.
std::string Position(int32_t zone, int32_t stage) { return fmt::format("{}-{}", zone, stage); }

// Every key used by more than one record, once.
template <class List, class Key>
void Unique(Checker& c, const std::string& table, const List& list, Key key) {
    // Counts per key text, starting from 0 when a key is first met. Three rows with id 7 give a
    // single message, "id 7 is used by 3 records". The map sorts by text, so "id 10" is reported
    // before "id 9".
    std::map<std::string, int> seen;
    for (const auto& r : list)
        if (r) ++seen[key(*r)];
    for (const auto& [k, n] : seen)
        if (n > 1) c.Broken(fmt::format("{}: {} is used by {} records", table, k, n));
}

template <class List>
void UniqueIds(Checker& c, const std::string& table, const List& list) {
    Unique(c, table, list, [](const auto& r) { return Id(r.id); });
}

// A reward grants a resource (1-8) or a unit of the tables; id 0 is an empty slot.
void Reward(Checker& c, const std::string& table, const std::string& record, const char* field, const RewardData& r) {
    if (r.id == 0) return;
    auto& m = MasterManager::Instance();
    bool known = false;
    // The kind is worked out from the id alone; each case then looks for the exact id, since an id
    // of the right kind may still belong to no entry.
    switch (OffsetID::GetType(r.id)) {
        case IdType::UserResource:
            for (auto type : AllUserResourceTypes) known = known || UserResourceTypeExtensions::GetId(type) == r.id;
            // Runs whether or not the resource was found, so a bad amount is checked along with an
            // unknown id. For minions and equipment param is not examined.
            c.Amount(table, record, fmt::format("{}.param", field).c_str(), r.param);
            break;
        // A table that is not loaded counts as not having the id, so the unit tables must be
        // loaded before rewards are checked. The same goes for equipment.
        case IdType::Minion: known = m.MinionMaster() && m.MinionMaster()->GetDataById(r.id); break;
        case IdType::Equip: known = m.EquipMaster() && m.EquipMaster()->GetDataById(r.id); break;
        // Ids of other kinds leave known false and are reported below.
        default: break;
    }
    if (!known)
        c.Broken(fmt::format("{}: {}: {}.id {} is neither a resource nor a minion or equipment of the tables", table,
                             record, field, r.id));
}

void Rewards(Checker& c, const std::string& table, const std::string& record, const char* field,
             const std::vector<RewardData>& rewards) {
    // The index becomes part of the field name, so the third entry's amount is reported as
    // "rewards[2].param". The formatted string lives until the call returns, which keeps the
    // pointer from c_str valid inside Reward.
    for (size_t i = 0; i < rewards.size(); ++i) Reward(c, table, record, fmt::format("{}[{}]", field, i).c_str(), rewards[i]);
}

void Units(Checker& c) {
    auto& m = MasterManager::Instance();
    // Defenders need hit points; equipment only adds to them.
    auto unit = [&](const std::string& table, const auto& u, bool fights) {
        const std::string record = Id(u.id);
        c.Positive(table, record, "rank", u.rank);
        if (fights && u.lv1Status) c.Positive(table, record, "lv1Status.hp", u.lv1Status->hp);
        // Attack and defence may be 0 but not negative. A record without lv1Status has only its
        // rank checked here.
        if (u.lv1Status) {
            c.NotNegative(table, record, "lv1Status.atk", u.lv1Status->atk);
            c.NotNegative(table, record, "lv1Status.def", u.lv1Status->def);
        }
    };
    // A table that is not loaded is passed over. The local pointer also keeps the table alive
    // while its rows are read.
    if (auto t = m.HeroMaster()) {
        UniqueIds(c, "MasterData/Heroes", t->heroList);
        for (const auto& u : t->heroList)
            if (u) unit("MasterData/Heroes", *u, true);
    }
    if (auto t = m.MinionMaster()) {
        UniqueIds(c, "MasterData/Minions", t->minionList);
        for (const auto& u : t->minionList)
            if (u) unit("MasterData/Minions", *u, true);
    }
    if (auto t = m.EquipMaster()) {
        UniqueIds(c, "MasterData/Equips", t->equipList);
        // Passing false leaves out the hit point rule, so equipment may have 0 there.
        for (const auto& u : t->equipList)
            if (u) unit("MasterData/Equips", *u, false);
    }
    if (auto t = m.MergeMaster()) UniqueIds(c, "MasterData/Merge", t->mergeList);
}

void Files(Checker& c) {
    auto& m = MasterManager::Instance();
    for (const auto& [name, file] : m.GrowUpMasters().MasterDataDic) {
        if (!file) continue;
        const std::string table = "growth file " + name;
        // Each row multiplies the level before it, in thousandths: 0 would wipe the figure out.
        for (const auto& row : file->dataList) {
            if (!row || !row->status) continue;
            const std::string record = fmt::format("lv {}", row->lv);
            // A row of 1050 turns 200 into 210 for the next level. After a 0, later levels would
            // be 0 too, as each is built on the one before.
            c.Positive(table, record, "status.hp", row->status->hp);
            c.Positive(table, record, "status.atk", row->status->atk);
            c.Positive(table, record, "status.def", row->status->def);
        }
    }
    for (const auto& [name, file] : m.CostMasters().MasterDataDic) {
        if (!file) continue;
        const std::string table = "cost file " + name;
        for (const auto& row : file->costList) {
            if (!row) continue;
            for (size_t i = 0; i < row->costs.size(); ++i) {
                const Cost& cost = row->costs[i];
                const std::string record = fmt::format("lv {}", row->lv);
                const std::string field = fmt::format("costs[{}].price", i);
                // An entry without a resource is an empty slot; a priced one is paid.
                if (cost.resourceId == 0) {
                    // No resource and price 0 is a valid empty slot; a price without a resource is
                    // a broken rule. Either way the rules for paid entries below do not apply, so
                    // the loop moves on.
                    if (cost.price != 0)
                        c.Broken(fmt::format("{}: {}: {} is {} for no resource", table, record, field, cost.price));
                    continue;
                }
                // There is no continue here: the price is checked even when the id is of the wrong
                // kind.
                if (OffsetID::GetType(cost.resourceId) != IdType::UserResource)
                    c.Broken(fmt::format("{}: {}: costs[{}].resourceId {} is not a resource", table, record, i,
                                         cost.resourceId));
                // The price has to pass a check at each end: above zero, and below the limit that
                // BelowMax applies.
                c.Positive(table, record, field.c_str(), cost.price);
                c.BelowMax(table, record, field.c_str(), cost.price);
            }
        }
    }
}

void Progression(Checker& c) {
    auto& m = MasterManager::Instance();
    if (auto t = m.PlayerLvMaster()) {
        const std::string table = "MasterData/PlayerLv";
        for (const auto& r : t->dataList) {
            if (!r) continue;
            const std::string record = fmt::format("lv {}", r->lv);
            // The need of a level is what a gain is measured against.
            c.Positive(table, record, "exp", r->exp);
            c.BelowMax(table, record, "exp", r->exp);
            Reward(c, table, record, "reward", r->reward);
        }
    }
    if (auto t = m.OfflineEarningMaster()) {
        const std::string table = "MasterData/OfflineEarning";
        // These rows have no id of their own in the check; zone and stage together identify them,
        // so the same stage number may appear in several zones.
        Unique(c, table, t->dataList, [](const OfflineEarningData& r) { return Position(r.zone, r.stage); });
        for (const auto& r : t->dataList) {
            if (!r) continue;
            const std::string record = Position(r->zone, r->stage);
            c.Amount(table, record, "coin", r->coin);
            c.Amount(table, record, "characterExp", r->characterExp);
            c.Amount(table, record, "equipExp", r->equipExp);
            c.Amount(table, record, "playerExp", r->playerExp);
            c.Amount(table, record, "equip", r->equip);
            // Kept in 64 bits so that adding up large weights has room.
            int64_t total = 0;
            for (size_t i = 0; i < r->equipRates.size(); ++i) {
                c.NotNegative(table, record, fmt::format("equipRates[{}]", i).c_str(), r->equipRates[i]);
                // Negative weights are left out because they are reported just above and could
                // cancel real ones: -5 and 5 would add up to 0 and raise a second, misleading
                // message.
                if (r->equipRates[i] > 0) total += r->equipRates[i];
            }
            // Equipment that is to be handed out needs at least one positive weight to choose by.
            // With equip 3, the rates 0, 0 or an empty list break the rule; with equip 0 they are
            // accepted.
            if (r->equip > 0 && total == 0)
                c.Broken(fmt::format("{}: {}: equipRates weigh nothing, but equip is {}", table, record, r->equip));
        }
    }
    if (auto t = m.TutorialMaster()) UniqueIds(c, "MasterData/Tutorial", t->list);
    // Gacha rows are told apart by rank, so a rank may have only one row.
    if (auto t = m.GachaMaster())
        Unique(c, "MasterData/Gacha", t->dataList, [](const GachaData& r) { return fmt::format("rank {}", r.rank); });
    if (auto t = m.AchievementMaster()) {
        const std::string table = "MasterData/Achievement";
        UniqueIds(c, table, t->dataList);
        for (const auto& r : t->dataList)
            if (r) Reward(c, table, Id(r->id), "reward", r->reward);
    }
    if (auto t = m.AchievementRewardMaster()) {
        const std::string table = "MasterData/AchievementReward";
        UniqueIds(c, table, t->dataList);
        for (const auto& r : t->dataList) {
            if (!r) continue;
            // The count has to be at least 1 and within the upper limit; the rewards themselves
            // are checked one by one afterwards.
            c.Positive(table, Id(r->id), "itemCount", r->itemCount);
            c.BelowMax(table, Id(r->id), "itemCount", r->itemCount);
            Rewards(c, table, Id(r->id), "rewards", r->rewards);
        }
    }
    if (auto t = m.ResourceMaster()) UniqueIds(c, "MasterData/Resources", t->resourceList);
}

void Battle(Checker& c) {
    auto& m = MasterManager::Instance();
    // Shared by the boss table and the boss battles. The caller's field is the prefix, giving
    // names such as "boss.lv" or "minions[2].rank".
    auto monster = [&](const std::string& table, const std::string& record, const std::string& field,
                       const MonsterEntity& e) {
        c.Positive(table, record, (field + ".lv").c_str(), e.lv);
        c.Positive(table, record, (field + ".rank").c_str(), e.rank);
    };
    if (auto t = m.QuestMaster()) {
        const std::string table = "MasterData/Quest";
        // Applies to a table that was loaded but holds no rows; when the table itself is absent,
        // this whole block is skipped.
        if (t->dataList.empty()) c.Broken(table + " has no rows; the battle has no position to start from");
        // Two rows for the same zone and stage would make a search by position ambiguous, so the
        // pair is the key.
        Unique(c, table, t->dataList, [](const QuestData& r) { return Position(r.zone, r.stage); });
        for (const auto& r : t->dataList) {
            if (!r) continue;
            const std::string record = Position(r->zone, r->stage);
            c.Positive(table, record, "zone", r->zone);
            c.Positive(table, record, "stage", r->stage);
            c.Positive(table, record, "bossLv", r->bossLv);
            c.Amount(table, record, "coin", r->coin);
            c.Amount(table, record, "coinEvery", r->coinEvery);
            c.Amount(table, record, "characterExp", r->characterExp);
            c.Amount(table, record, "equipExp", r->equipExp);
            c.Amount(table, record, "playerExp", r->playerExp);
            Rewards(c, table, record, "rewards", r->rewards);
        }
    }
    if (auto t = m.WaveMaster()) {
        const std::string table = "MasterData/Waves";
        UniqueIds(c, table, t->waveList);
        for (const auto& r : t->waveList) {
            if (!r) continue;
            const std::string record = Id(r->id);
            // A row behind the wave's clock would spawn at once; one far ahead holds the wave.
            c.NotNegative(table, record, "delay", r->delay);
            // Level and rank start at 1, while a delay of 0 is accepted above.
            c.Positive(table, record, "lv", r->lv);
            c.Positive(table, record, "rank", r->rank);
        }
    }
    if (auto t = m.BossMaster()) {
        const std::string table = "MasterData/Boss";
        UniqueIds(c, table, t->bossDataList);
        for (const auto& r : t->bossDataList) {
            if (!r) continue;
            const std::string record = Id(r->id);
            // The boss and the status are separate optional parts: a row lacking one still has the
            // other checked.
            if (r->boss) monster(table, record, "boss", *r->boss);
            // Attackers walk to the goal and can be killed.
            if (r->status) {
                c.Positive(table, record, "status.hp", r->status->hp);
                c.Positive(table, record, "status.speed", r->status->speed);
            }
        }
    }
    if (auto t = m.BossBattleMaster()) {
        const std::string table = "MasterData/BossBattle";
        Unique(c, table, t->bossBattleDatalist, [](const BossBattleData& r) { return Position(r.zone, r.stage); });
        for (const auto& r : t->bossBattleDatalist) {
            if (!r) continue;
            const std::string record = Position(r->zone, r->stage);
            if (r->boss) monster(table, record, "boss", *r->boss);
            // The index counts null entries as well, so the number in a message is the entry's
            // place in the list.
            for (size_t i = 0; i < r->minions.size(); ++i)
                if (r->minions[i]) monster(table, record, fmt::format("minions[{}]", i), *r->minions[i]);
        }
    }
}

}  // namespace

// Works on the tables held by the MasterManager singleton, so they have to be loaded first. The
// four groups do not depend on each other's results; their order only sets the order of the
// messages. A new table needs its rules added to one of them.
void CheckRecords(Checker& c) {
    Units(c);
    Files(c);
    Progression(c);
    Battle(c);
}

}  // namespace Pellmora::MasterDataCheck
