#pragma once
// Growth files: per-mille factors that compound a unit's status from level to level.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Status.h"

namespace engine::json {
class FieldSource;
}

namespace Pellmora {

struct GrowUpData {
    std::string id;
    int32_t lv = 0;  // rows are taken by position, not by this
    // hp, atk and def in per mille (1000 keeps the value); speed is not read.
    StatusPtr status = std::make_shared<Pellmora::Status>();

    const std::string& Id() const { return id; }
    int32_t Lv() const { return lv; }
    const StatusPtr& Status() const { return status; }
    std::string FilePath() const { return "MasterData/GrowUp/" + id; }
};

class GrowUpMaster {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    // Row clamp(lv - 1, 0, rows - 1); null for an empty file.
    std::shared_ptr<const GrowUpData> GetData(int32_t lv) const;
    const std::vector<std::shared_ptr<GrowUpData>>& DataList() const { return dataList; }
    const std::string& Id() const { return id; }
    void AddData(std::shared_ptr<GrowUpData> row) { dataList.push_back(std::move(row)); }

    std::string id;
    std::vector<std::shared_ptr<GrowUpData>> dataList;  // a null row is skipped by the level tables
};

void ReadFields(engine::json::FieldSource& f, GrowUpData& r);
void ReadFields(engine::json::FieldSource& f, GrowUpMaster& m);

}  // namespace Pellmora
