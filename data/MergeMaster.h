/*
 * Holds the merge rules as a table of shared rows, each pairing an id and its texts with the id of
 * a cost table. The ReadFields overloads fill the rows and the table from JSON, and a row's
 * GetCostData takes a level to reach its cost.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CostMaster.h"
#include "data/IdTable.h"

namespace engine::json {
class FieldSource;
}

namespace Pellmora {

// A merge rule: 800001 for equipment, 800002 for minions.
struct MergeData {
    uint64_t id = 0;
    std::string name;
    std::string description;
    std::string costId;

    uint64_t Id() const { return id; }
    const std::string& Name() const { return name; }
    const std::string& Description() const { return description; }
    const std::string& CostId() const { return costId; }
    std::shared_ptr<const CostData> GetCostData(int32_t lv) const;
};

class MergeMaster : public IdTable<MergeMaster, MergeData> {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    const std::vector<std::shared_ptr<MergeData>>& MergeList() const { return mergeList; }

    std::vector<std::shared_ptr<MergeData>> mergeList;
    // A compile-time pointer to the row vector, so generic code that knows only the class can
    // reach the rows whatever the field is called.
    static constexpr auto ListMember = &MergeMaster::mergeList;
};

void ReadFields(engine::json::FieldSource& f, MergeData& d);
void ReadFields(engine::json::FieldSource& f, MergeMaster& m);

}  // namespace Pellmora
