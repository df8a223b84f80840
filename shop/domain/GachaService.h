#pragma once
// The shop's draws: an item picked uniformly from the eligible ids and, independently, a rank
// picked from the weighted rank table, so every item is equally likely whatever its own master
// rank. Swords are never drawn; they come from the pull-sword scene.
//
// Building the service seeds the engine's global generator from the operating system's source
// (a process-wide reseed: every later user of that generator continues from it) and builds the
// tables once; the shop builds a new service on each visit.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/EquipMaster.h"
#include "data/MasterManager.h"
#include "data/MinionMaster.h"
#include "data/ProgressionMasters.h"
#include "shop/domain/IGachaService.h"

namespace Pellmora::Shop::Domain {

class GachaService final : public IGachaService {
public:
    // A rank table longer than this is refused: a broken weight must not eat the memory.
    static constexpr int64_t MaxRankTableSize = GachaMaster::MaxTotalWeight;
    static constexpr int32_t TenDrawCount = 10;

    explicit GachaService(const MasterManager& masterManager);

    std::optional<GachaResult> GetSingleEquip() override;
    std::optional<GachaResult> GetSingleMinion() override;
    std::vector<GachaResult> GetTenEquips() override;
    std::vector<GachaResult> GetTenMinions() override;
    bool CanDrawEquip() const override { return !equipIdTables.empty() && !rankTable.empty(); }
    bool CanDrawMinion() const override { return !minionIdTables.empty() && !rankTable.empty(); }

    // 4 bytes of the entropy source, read little-endian.
    static int32_t GenerateSeed();
    // Reseeds the engine's global generator with GenerateSeed.
    static void SetupRandom();
    // The engine generator's integer in [min, max); min when max <= min.
    static int32_t RandomRange(int32_t min, int32_t max);
    // An integer in [0, 2147483647).
    static int32_t RandomInt();

    const std::vector<int32_t>& RankTable() const { return rankTable; }
    const std::vector<uint64_t>& EquipIdTables() const { return equipIdTables; }
    const std::vector<uint64_t>& MinionIdTables() const { return minionIdTables; }

    // Each usable gacha row's rank repeated by its weight, in table order (not shuffled).
    // Rows with no weight are left out; a rank below 1 or a negative weight is logged and left
    // out; a total past MaxRankTableSize is logged and gives an empty table.
    static std::vector<int32_t> BuildRankTable(const GachaMaster* master);
    // Ids of the equipment records that are equipment ids and not swords, in table order.
    static std::vector<uint64_t> EligibleEquipIds(const EquipMaster* master);
    // Ids of the minion records that are minion ids, in table order.
    static std::vector<uint64_t> EligibleMinionIds(const MinionMaster* master);

private:
    template <class T>
    static std::vector<T> OrderByRandomKey(std::vector<T> list);

    std::shared_ptr<GachaMaster> gachaMaster;
    std::shared_ptr<EquipMaster> equipMaster;
    std::shared_ptr<MinionMaster> minionMaster;
    std::vector<int32_t> rankTable;
    std::vector<uint64_t> equipIdTables;
    std::vector<uint64_t> minionIdTables;
};

}  // namespace Pellmora::Shop::Domain
