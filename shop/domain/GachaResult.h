#pragma once
// One drawn item: the master id of the minion or equipment, the rank it was drawn at, and the
// master record's name. A small immutable value.
#include <cstdint>
#include <string>
#include <utility>

namespace Pellmora::Shop::Domain {

class GachaResult {
public:
    GachaResult() = default;
    GachaResult(uint64_t id, int32_t rank, std::string name) : _id(id), _rank(rank), _name(std::move(name)) {}

    uint64_t Id() const { return _id; }
    int32_t Rank() const { return _rank; }
    const std::string& Name() const { return _name; }

    // "GachaResult", "Id: {0} ", "Name: {name}", "Rank: {0}", joined by carriage returns.
    std::string Dump() const;

    bool operator==(const GachaResult&) const = default;

private:
    uint64_t _id = 0;
    int32_t _rank = 0;
    std::string _name;
};

}  // namespace Pellmora::Shop::Domain
