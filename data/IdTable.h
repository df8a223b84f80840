#pragma once
// The lookups of a master table whose records are found by a 64-bit id. The table keeps its
// own list under its own name and points the template at it:
//
//     class HeroMaster : public IdTable<HeroMaster, HeroData> {
//     public:
//         std::vector<std::shared_ptr<HeroData>> heroList;
//         static constexpr auto ListMember = &HeroMaster::heroList;
//     };
#include <cstdint>
#include <memory>
#include <vector>

#include "data/MasterLookup.h"

namespace Pellmora {

template <class Table, class Data>
class IdTable {
public:
    using List = std::vector<std::shared_ptr<Data>>;

    // Null when no record has the id.
    std::shared_ptr<Data> GetDataById(uint64_t id) const { return MasterLookup::FindById(Records(), id); }
    // The record's position in the file; -1 when no record has the id.
    int32_t IndexOf(uint64_t id) const { return MasterLookup::IndexById(Records(), id); }
    void AddData(std::shared_ptr<Data> d) { (static_cast<Table&>(*this).*Table::ListMember).push_back(std::move(d)); }

private:
    const List& Records() const { return static_cast<const Table&>(*this).*Table::ListMember; }
};

}  // namespace Pellmora
