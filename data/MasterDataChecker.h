#pragma once
// What the master-data checks write to: one line per table with its record count, one per
// broken rule. Shared by the checks across tables and the checks of single records.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/OffsetID.h"

namespace Pellmora::MasterDataCheck {

class Checker {
public:
    void Table(const std::string& name, size_t count) { tables_.push_back(fmt::format("table {}: {} records", name, count)); }
    void Broken(std::string rule) { broken_.push_back(std::move(rule)); }
    template <class T>
    bool Present(const std::string& name, const std::shared_ptr<T>& table) {
        if (!table) Broken(name + " did not load");
        return table != nullptr;
    }
    void InBlock(const std::string& where, uint64_t id, IdType type) {
        if (OffsetID::GetType(id) != type) Broken(fmt::format("{}: id {} is outside its id block", where, id));
    }

    // "<table>: <record>: <field> is <value>, ..." for values the rules need in a range.
    void AtLeast(const std::string& table, const std::string& record, const char* field, int64_t value, int64_t least) {
        if (value < least)
            Broken(fmt::format("{}: {}: {} is {}, which must be {}", table, record, field, value,
                               least == 1 ? std::string("more than 0") : fmt::format("at least {}", least)));
    }
    void Positive(const std::string& table, const std::string& record, const char* field, int64_t value) {
        AtLeast(table, record, field, value, 1);
    }
    void NotNegative(const std::string& table, const std::string& record, const char* field, int64_t value) {
        AtLeast(table, record, field, value, 0);
    }
    // An amount the game adds up must leave room: the largest 32-bit value is a sum that
    // already overflowed, or a placeholder.
    void BelowMax(const std::string& table, const std::string& record, const char* field, int64_t value) {
        if (value >= std::numeric_limits<int32_t>::max())
            Broken(fmt::format("{}: {}: {} is {}, the largest 32-bit amount; it must be smaller", table, record, field,
                               value));
    }
    // Both: an amount to grant, 0 or more and below the 32-bit maximum.
    void Amount(const std::string& table, const std::string& record, const char* field, int64_t value) {
        NotNegative(table, record, field, value);
        BelowMax(table, record, field, value);
    }

    const std::vector<std::string>& Tables() const { return tables_; }
    const std::vector<std::string>& BrokenRules() const { return broken_; }

private:
    std::vector<std::string> tables_;
    std::vector<std::string> broken_;
};

// The rules of single records and of ids within one table (values in range, known reward ids,
// no two records under one id).
void CheckRecords(Checker& c);

}  // namespace Pellmora::MasterDataCheck
