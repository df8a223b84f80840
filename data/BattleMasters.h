#pragma once
// What the player fights: wave rows, bosses with their common level table, boss-battle line-ups,
// quest rows, and the three small quest-event tables built in code.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/AttackRange.h"
#include "data/MasterUtility.h"
#include "data/RewardData.h"
#include "data/Status.h"

namespace engine::json {
class FieldSource;
}

namespace Pellmora {

enum class SpawnPosType : int32_t { Alternate = 0, L = 1, R = 2, Random = 3 };

struct WaveData {
    uint64_t id = 0;  // (id / 100) % 100 is the wave number
    int32_t zone = 0;
    int32_t wave = 0;
    int32_t sequence = 0;
    int32_t delay = 0;  // spawn tick within the wave
    bool isBoss = false;
    uint64_t bossId = 0;  // matched against the id of a boss record's boss entry
    int32_t lv = 0;
    uint8_t rank = 0;
    SpawnPosType spawnPosType = SpawnPosType::Alternate;

    uint64_t Id() const { return id; }
    int32_t Zone() const { return zone; }
    int32_t Wave() const { return wave; }
    int32_t Sequence() const { return sequence; }
    int32_t Delay() const { return delay; }
    bool IsBoss() const { return isBoss; }
    uint64_t BossId() const { return bossId; }
    int32_t Lv() const { return lv; }
    uint8_t Rank() const { return rank; }
    SpawnPosType SpawnPos() const { return spawnPosType; }
};

class WaveMaster {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    using WaveList = std::vector<std::shared_ptr<WaveData>>;

    // Rebuilds the wave-number index; rows of one wave number in different zones share a list.
    void Setup();
    // The rows of (zone, wave) by sequence (equal sequences keep file order); a list holding one
    // null when there is none, which the battle reads as broken data.
    WaveList GetWaveDataList(int32_t zone, int32_t wave) const;
    // The largest wave of a zone; 0 for a zone without rows.
    int32_t MaxWaveOfZone(int32_t zone) const;
    // The largest zone; 0 for an empty table.
    int32_t MaxZone() const;
    std::shared_ptr<WaveData> GetDataById(uint64_t id) const;
    // The index list of a wave number; null when none.
    const WaveList* GetDataListByWave(int32_t wave) const;
    const WaveList& WaveDataList() const { return waveList; }

    WaveList waveList;

private:
    std::map<int32_t, WaveList> _waveDictionary;
};

struct MonsterEntity {
    uint64_t id = 0;
    int32_t lv = 0;
    int32_t rank = 0;

    MonsterEntity() = default;
    // Note the order: rank before level.
    MonsterEntity(uint64_t id, int32_t rank, int32_t lv) : id(id), lv(lv), rank(rank) {}

    uint64_t Id() const { return id; }
    int32_t Lv() const { return lv; }
    int32_t Rank() const { return rank; }
    std::shared_ptr<MonsterEntity> Clone() const { return std::make_shared<MonsterEntity>(*this); }
};

struct BossData {
    uint64_t id = 0;
    std::string name;
    std::shared_ptr<MonsterEntity> boss = std::make_shared<MonsterEntity>();
    std::string rankId;
    StatusPtr status = std::make_shared<Pellmora::Status>();
    std::string growUpId;
    Pellmora::AttackRange atkRange = Pellmora::AttackRange::Close;
    std::vector<int32_t> skills;

    uint64_t Id() const { return id; }
    const std::string& Name() const { return name; }
    const std::shared_ptr<MonsterEntity>& Boss() const { return boss; }
    const std::string& RankId() const { return rankId; }
    const StatusPtr& Status() const { return status; }
    const std::string& GrowUpId() const { return growUpId; }
    Pellmora::AttackRange AtkRange() const { return atkRange; }
    const std::vector<int32_t>& Skills() const { return skills; }
    // Its own boss entry, status and skills; the texts are shared.
    std::shared_ptr<BossData> Clone() const;
};

class BossMaster {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    // The common boss level table from the first record's status and the table's growth file.
    // Throws for an empty boss list (the loader logs it).
    void SetupStatusTable();
    // Row clamp(level - 1, 0, rows - 1) of the common table; null when it is empty.
    StatusPtr GetRank1StatusByLv(int32_t level) const { return MasterUtility::GetRowByLv(statusList, level); }
    // A copy of the boss whose boss entry has this id, at that rank and level; null when there is
    // none or the rank or level table needed is missing.
    std::shared_ptr<BossData> GetBossData(uint64_t id, int32_t rank, int32_t level) const;
    const std::vector<std::shared_ptr<BossData>>& BossList() const { return bossDataList; }

    std::vector<std::shared_ptr<BossData>> bossDataList;
    std::string growUpId;
    std::string rankUpId;
    MasterUtility::StatusTable statusList;
};

struct BossBattleData {
    int32_t zone = 0;
    int32_t stage = 0;
    std::shared_ptr<MonsterEntity> boss = std::make_shared<MonsterEntity>();
    std::vector<std::shared_ptr<MonsterEntity>> minions;

    int32_t Zone() const { return zone; }
    int32_t Stage() const { return stage; }
    const std::shared_ptr<MonsterEntity>& Boss() const { return boss; }
    const std::vector<std::shared_ptr<MonsterEntity>>& Minions() const { return minions; }
};

class BossBattleMaster {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    std::shared_ptr<BossBattleData> GetBossBattleData(int32_t zone, int32_t stage) const;
    const std::vector<std::shared_ptr<BossBattleData>>& DataList() const { return bossBattleDatalist; }
    std::vector<std::shared_ptr<BossBattleData>> bossBattleDatalist;
};

struct QuestData {
    int32_t zone = 0;
    int32_t stage = 0;
    int32_t bossLv = 0;
    int32_t coin = 0;
    int32_t coinEvery = 0;
    int32_t characterExp = 0;
    int32_t equipExp = 0;
    int32_t playerExp = 0;
    std::vector<RewardData> rewards = std::vector<RewardData>(4);
    std::string minionId;

    int32_t Zone() const { return zone; }
    int32_t Stage() const { return stage; }
    int32_t BossLv() const { return bossLv; }
    int32_t Coin() const { return coin; }
    int32_t CoinEvery() const { return coinEvery; }
    int32_t CharacterExp() const { return characterExp; }
    int32_t EquipExp() const { return equipExp; }
    int32_t PlayerExp() const { return playerExp; }
    const std::vector<RewardData>& Rewards() const { return rewards; }
};

class QuestMaster {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    // Null when the position does not exist: the rules use that to find the next wave and zone.
    std::shared_ptr<QuestData> GetData(int32_t zone, int32_t stage) const;
    // 1-based position in the file; -1 when none.
    int32_t GetTotalStage(int32_t zone, int32_t stage) const;
    const std::vector<std::shared_ptr<QuestData>>& DataList() const { return dataList; }
    std::vector<std::shared_ptr<QuestData>> dataList;
};

struct QuestEnemyEventData {
    int32_t zone = 0;
    int32_t coin = 0;
    int32_t material = 0;
};
struct QuestEventData {
    int32_t zone = 0;
    std::vector<float> eventRates;
};
struct QuestTreasureEventData {
    int32_t zone = 0;
    int32_t coin = 0;
    std::vector<float> equipmentGradeRates;
};

// The quest mode's small tables have no file: each holds one built-in row, stored at start-up.
template <class Row>
class QuestEventTable {
public:
    // The first row of that zone, else the last row; null before the table is initialised.
    static const Row* Get(int32_t zone) {
        const auto& data = Instance()._data;
        if (data.empty()) return nullptr;
        for (const auto& row : data) {
            if (row.zone == zone) return &row;
        }
        return &data.back();
    }
    std::vector<Row> _data;

protected:
    static QuestEventTable& Instance() {
        static QuestEventTable table;
        return table;
    }
};

class QuestEnemyEventMaster : public QuestEventTable<QuestEnemyEventData> {
public:
    static void Initialize();
    static void Parse(const std::string& ignored);
};
class QuestEventMaster : public QuestEventTable<QuestEventData> {
public:
    static void Initialize();
    static void Parse(const std::string& ignored);
};
class QuestTreasureEventMaster : public QuestEventTable<QuestTreasureEventData> {
public:
    static void Initialize();
    static void Parse(const std::string& ignored);
};

// Adds the three quest-event tables' Initialize to the start-up hooks before the first scene.
void RegisterQuestEventStartupHooks(int order = 0);

void ReadFields(engine::json::FieldSource& f, WaveData& d);
void ReadFields(engine::json::FieldSource& f, WaveMaster& m);
void ReadFields(engine::json::FieldSource& f, MonsterEntity& d);
void ReadFields(engine::json::FieldSource& f, BossData& d);
void ReadFields(engine::json::FieldSource& f, BossMaster& m);
void ReadFields(engine::json::FieldSource& f, BossBattleData& d);
void ReadFields(engine::json::FieldSource& f, BossBattleMaster& m);
void ReadFields(engine::json::FieldSource& f, QuestData& d);
void ReadFields(engine::json::FieldSource& f, QuestMaster& m);

}  // namespace Pellmora
