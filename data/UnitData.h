#pragma once
// What hero, minion and equipment records have in common: who the unit is, the rank, growth
// and cost files it names, its level-1 status and the level table built from that.
#include <cstdint>
#include <memory>
#include <string>

#include "data/CostMaster.h"
#include "data/MasterUtility.h"
#include "data/Status.h"

namespace engine::json {
class FieldSource;
}

namespace Pellmora {

struct UnitData {
    uint64_t id = 0;
    std::string name;
    uint8_t rank = 0;
    std::string rankId;
    std::string description;
    StatusPtr lv1Status = std::make_shared<Pellmora::Status>();
    std::string growUpId;
    std::string costId;
    MasterUtility::StatusTable _statusList;  // built: row k is level k + 1

    uint64_t Id() const { return id; }
    const std::string& Name() const { return name; }
    uint8_t Rank() const { return rank; }
    const std::string& RankId() const { return rankId; }
    const std::string& Description() const { return description; }
    const std::string& GrowUpId() const { return growUpId; }
    const std::string& CostId() const { return costId; }
    int64_t HpLv1() const { return lv1Status ? lv1Status->hp : 0; }
    int64_t AtkLv1() const { return lv1Status ? lv1Status->atk : 0; }
    int64_t DefLv1() const { return lv1Status ? lv1Status->def : 0; }

    // The rank-1 status at a level, clamped to the table; null when the table is empty.
    StatusPtr GetRank1StatusByLv(int32_t lv) const { return MasterUtility::GetRowByLv(_statusList, lv); }
    // The row of the record's cost file at a level; null when the file is missing.
    std::shared_ptr<const CostData> GetCostData(int32_t lv) const;
    bool SetupStatusTable() { return MasterUtility::SetupStatusTable(lv1Status, growUpId, &_statusList); }
};

// Reads the shared keys in the order hero and minion records are read; their readers add
// their own keys after these.
void ReadFields(engine::json::FieldSource& f, UnitData& d);

}  // namespace Pellmora
