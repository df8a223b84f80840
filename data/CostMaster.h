#pragma once
// Cost files: what a level-up (or merge) from a given level costs, in up to three resources.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::json {
class FieldSource;
}

namespace Pellmora {

// One price in one resource. A resource id of 0 or a price of 0 or less costs nothing.
struct Cost {
    uint64_t resourceId = 0;
    int32_t price = 0;

    uint64_t ResourceId() const { return resourceId; }
    int32_t Price() const { return price; }
};

struct CostData {
    std::string id;
    int32_t lv = 0;  // the level this row prices the level-up from
    std::vector<Cost> costs = std::vector<Cost>(3);  // entries A, B and C

    const std::string& Id() const { return id; }
    int32_t Lv() const { return lv; }
    const std::vector<Cost>& Costs() const { return costs; }

    bool HasCost(int32_t index) const;
    // False with a null cost when the index is outside the entries.
    bool TryGetCost(int32_t index, const Cost*& cost) const;
    // Whether the player holds enough of every priced resource. Entries naming the same
    // resource are added up, so a row that asks twice for coins needs both prices.
    bool CanBuy() const;
};

class CostMaster {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    // The first row whose lv is clamp(lv, 1, rows); null when none has it or the file is empty.
    std::shared_ptr<const CostData> GetDataByLv(int32_t lv) const;
    const std::vector<std::shared_ptr<CostData>>& CostList() const { return costList; }
    const std::string& Id() const { return id; }
    void AddData(std::shared_ptr<CostData> row) { costList.push_back(std::move(row)); }

    std::string id;
    std::vector<std::shared_ptr<CostData>> costList;
};

void ReadFields(engine::json::FieldSource& f, Cost& c);
void ReadFields(engine::json::FieldSource& f, CostData& r);
void ReadFields(engine::json::FieldSource& f, CostMaster& m);

}  // namespace Pellmora
