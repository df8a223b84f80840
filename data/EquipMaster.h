#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/AttackRange.h"
#include "data/CostMaster.h"
#include "data/OffsetID.h"
#include "data/MasterUtility.h"
#include "data/Status.h"

namespace Pellmora {

struct EquipData {
    uint64_t id = 0;
    std::string name;
    uint8_t rank = 0;
    std::string rankId;
    EquipSlot slot = EquipSlot::Sword;
    std::string description;
    std::string growUpId;
    std::string costId;
    Pellmora::AttackRange attackRange = Pellmora::AttackRange::Close;
    StatusPtr lv1Status = std::make_shared<Pellmora::Status>();
    MasterUtility::StatusTable _statusList;  // built: row k is level k + 1

    uint64_t Id() const { return id; }
    const std::string& Name() const { return name; }
    uint8_t Rank() const { return rank; }
    const std::string& RankId() const { return rankId; }
    EquipSlot Slot() const { return slot; }
    Pellmora::AttackRange AttackRange() const { return attackRange; }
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

class EquipMaster {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    std::shared_ptr<EquipData> GetDataById(uint64_t id) const;
    int32_t IndexOf(uint64_t id) const;
    const std::vector<std::shared_ptr<EquipData>>& EquipList() const { return equipList; }
    void AddData(std::shared_ptr<EquipData> d) { equipList.push_back(std::move(d)); }

    std::vector<std::shared_ptr<EquipData>> equipList;
};

void FromJson(const nlohmann::json& j, EquipData& d);
void FromJson(const nlohmann::json& j, EquipMaster& m);

}  // namespace Pellmora
