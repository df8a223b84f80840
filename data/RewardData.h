#pragma once
// One grant: an amount of a player resource, or one minion or equipment item at a rank.
#include <cstdint>
#include <optional>
#include <string>

namespace engine::json {
class FieldSource;
}

namespace Pellmora {

struct RewardData {
    uint64_t id = 0;
    int32_t param = 0;  // the amount of a resource, or the rank of a unit

    uint64_t Id() const { return id; }
    int32_t Param() const { return param; }
    void SetId(uint64_t v) { id = v; }
    void SetParam(int32_t v) { param = v; }
    // The resource's save key for ids 1 to 8; none for any other id.
    std::optional<std::string> IdToString() const;
    // "id: Coin, param: 100"
    std::string ToString() const;
};

void ReadFields(engine::json::FieldSource& f, RewardData& r);

}  // namespace Pellmora
