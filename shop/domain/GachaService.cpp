/*
 * Turns the master tables into three in-memory lists, one of ranks repeated by weight and one of
 * drawable ids for each item kind, and answers draws by picking from them at random. The
 * constructor seeds the generator, then builds and shuffles the lists, which no later call
 * changes. A draw first asks CanDrawEquip or CanDrawMinion, then picks an id and a rank separately
 * and looks the name up in the master. Ten-draws repeat the single draw, so the same item can come
 * up more than once.
 */
#include "shop/domain/GachaService.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <numeric>

#include "data/OffsetID.h"
#include "engine/log/Log.h"
#include "engine/random/Entropy.h"
#include "engine/random/Random.h"

namespace Pellmora::Shop::Domain {

namespace {

template <class Master>
std::string NameOf(const Master* master, uint64_t id) {
    // A missing master or record gives an empty name, and the draw still counts.
    if (!master) return {};
    auto record = master->GetDataById(id);
    return record ? record->name : std::string();
}

// A uniform pick; the caller has made sure the table is not empty.
template <class T>
T PickFrom(const std::vector<T>& table) {
    // The upper bound is exclusive, so a table of 5 gives indexes 0 to 4. An empty table would
    // still give index 0 and read past its end, hence the precondition.
    return table[static_cast<size_t>(GachaService::RandomRange(0, static_cast<int32_t>(table.size())))];
}

}  // namespace

GachaService::GachaService(const MasterManager& masterManager)
    : gachaMaster(masterManager.GachaMaster()),
      equipMaster(masterManager.EquipMaster()),
      minionMaster(masterManager.MinionMaster()) {
    // Must come before the shuffles below, because their sort keys are taken from this generator.
    SetupRandom();
    rankTable = OrderByRandomKey(BuildRankTable(gachaMaster.get()));
    equipIdTables = OrderByRandomKey(EligibleEquipIds(equipMaster.get()));
    minionIdTables = OrderByRandomKey(EligibleMinionIds(minionMaster.get()));
    // An empty rank table stops both kinds of draw, while an empty id table stops only its own.
    // Construction still succeeds, and callers find out through the CanDraw methods.
    if (rankTable.empty()) engine::log::Error("GachaService: the gacha table has no rank with a weight; no draw can be made");
    if (equipIdTables.empty()) engine::log::Error("GachaService: no equipment can be drawn");
    if (minionIdTables.empty()) engine::log::Error("GachaService: no minion can be drawn");
}

// Weights become repetition: rank 1 with weight 3 and rank 2 with weight 2 give 1, 1, 1, 2, 2, so
// a uniform pick returns rank 1 three times in five.
std::vector<int32_t> GachaService::BuildRankTable(const GachaMaster* master) {
    std::vector<int32_t> table;
    if (!master) return table;
    for (const auto& row : master->DataList()) {
        if (row && row->prob != 0 && !GachaMaster::IsDrawn(*row))
            engine::log::Warningf("GachaService: gacha row rank {} with weight {} is skipped", row->rank, row->prob);
    }
    const int64_t total = master->TotalWeight();
    // Checked before the reserve and the inserts, so an oversized total never allocates anything.
    if (total > MaxRankTableSize) {
        engine::log::Errorf("GachaService: gacha weights total {}, more than {}; no rank can be drawn", total, MaxRankTableSize);
        return table;
    }
    table.reserve(static_cast<size_t>(total));
    for (const auto& row : master->DataList()) {
        if (row && GachaMaster::IsDrawn(*row)) table.insert(table.end(), static_cast<size_t>(row->prob), row->rank);
    }
    return table;
}

std::vector<uint64_t> GachaService::EligibleEquipIds(const EquipMaster* master) {
    std::vector<uint64_t> ids;
    if (!master) return ids;
    for (const auto& record : master->EquipList()) {
        if (!record) continue;
        // An id outside the equipment range would be paid for and then refused by the grant.
        if (OffsetID::GetType(record->id) != IdType::Equip) continue;
        if (OffsetID::GetEquipSlotType(record->id) == EquipSlot::Sword) continue;
        ids.push_back(record->id);
    }
    return ids;
}

std::vector<uint64_t> GachaService::EligibleMinionIds(const MinionMaster* master) {
    std::vector<uint64_t> ids;
    if (!master) return ids;
    for (const auto& record : master->MinionList()) {
        if (record && OffsetID::GetType(record->id) == IdType::Minion) ids.push_back(record->id);
    }
    return ids;
}

// Sorts pairs of key and index instead of the elements: keys 7, 2, 7 give the order 1, 0, 2. Since
// picks are uniform, the shuffle leaves the odds unchanged.
template <class T>
std::vector<T> GachaService::OrderByRandomKey(std::vector<T> list) {
    // One key per element in list order, then a stable sort by key, so equal keys keep their order.
    std::vector<std::pair<int32_t, size_t>> keys;
    keys.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) keys.emplace_back(RandomInt(), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> ordered;
    ordered.reserve(list.size());
    for (const auto& [key, index] : keys) ordered.push_back(list[index]);
    return ordered;
}

std::optional<GachaResult> GachaService::GetSingleEquip() {
    if (!CanDrawEquip()) {
        engine::log::Error("GachaService: an equipment draw was asked for but none can be made");
        return std::nullopt;
    }
    const uint64_t id = PickFrom(equipIdTables);
    const int32_t rank = PickFrom(rankTable);
    return GachaResult(id, rank, NameOf(equipMaster.get(), id));
}

std::optional<GachaResult> GachaService::GetSingleMinion() {
    if (!CanDrawMinion()) {
        engine::log::Error("GachaService: a minion draw was asked for but none can be made");
        return std::nullopt;
    }
    const uint64_t id = PickFrom(minionIdTables);
    const int32_t rank = PickFrom(rankTable);
    return GachaResult(id, rank, NameOf(minionMaster.get(), id));
}

std::vector<GachaResult> GachaService::GetTenEquips() {
    std::vector<GachaResult> list;
    if (!CanDrawEquip()) {
        engine::log::Error("GachaService: a ten-equipment draw was asked for but none can be made");
        return list;
    }
    // The dereference relies on the check above: the single draw tests the same condition, and the
    // tables cannot change in between.
    for (int32_t i = 0; i < TenDrawCount; ++i) list.push_back(*GetSingleEquip());
    return list;
}

std::vector<GachaResult> GachaService::GetTenMinions() {
    std::vector<GachaResult> list;
    if (!CanDrawMinion()) {
        engine::log::Error("GachaService: a ten-minion draw was asked for but none can be made");
        return list;
    }
    for (int32_t i = 0; i < TenDrawCount; ++i) list.push_back(*GetSingleMinion());
    return list;
}

int32_t GachaService::GenerateSeed() {
    uint8_t bytes[4] = {};
    engine::random::FillEntropy(bytes, sizeof bytes);
    // Each byte is widened to unsigned before shifting, so a high top byte cannot shift into a
    // sign bit. Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
    const uint32_t value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return static_cast<int32_t>(value);
}

void GachaService::SetupRandom() {
    // The seed may be negative; the cast back to unsigned restores the same 32 bits.
    engine::random::InitState(static_cast<uint32_t>(GenerateSeed()));
}

int32_t GachaService::RandomRange(int32_t min, int32_t max) { return engine::random::Range(min, max); }

int32_t GachaService::RandomInt() { return RandomRange(0, std::numeric_limits<int32_t>::max()); }

}  // namespace Pellmora::Shop::Domain
