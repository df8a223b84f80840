#pragma once
// One owned hero, minion or equipment item as the save file keeps it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/json/RecordMacros.h"

namespace Pellmora::SaveData {

struct LvEntity {
    std::string ownId;  // a GUID text, unique in the game; empty means "no own id"
    uint64_t id = 0;    // master id
    int32_t lv = 0;
    int32_t rank = 0;
    uint64_t exp = 0;

    LvEntity() = default;
    LvEntity(std::string ownId, uint64_t id, int32_t lv, int32_t rank, uint64_t exp = 0)
        : ownId(std::move(ownId)), id(id), lv(lv), rank(rank), exp(exp) {}

    bool IsEmpty() const { return ownId.empty() && id == 0; }
    // "OwnId: {0}, ID: {1}, Lv: {2}, Rank: {3}, Exp: {4}"
    std::string ToString() const;
};

// Entities are shared: a caller that changes one it got from a list changes the list's entity.
using LvEntityPtr = std::shared_ptr<LvEntity>;

PELLMORA_RECORD(LvEntity, ownId, id, lv, rank, exp)

}  // namespace Pellmora::SaveData
