#pragma once
// A draw service for trying the shop's animations: ranks cycle 1, 2, 3, 4, 5 with a random
// non-sword item each; in the minion sequence every rank-1 result after the first repeats the
// minion of the rank-5 result before it, so that merges can be tried. Single draws continue one
// sequence per kind; a ten-draw takes the first ten of a fresh sequence. The game never builds it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/MasterManager.h"
#include "shop/domain/IGachaService.h"

namespace Pellmora::Shop::Domain {

class DebugNoRandomGachaService final : public IGachaService {
public:
    explicit DebugNoRandomGachaService(const MasterManager& masterManager);

    std::optional<GachaResult> GetSingleEquip() override;
    std::optional<GachaResult> GetSingleMinion() override;
    std::vector<GachaResult> GetTenEquips() override;
    std::vector<GachaResult> GetTenMinions() override;
    bool CanDrawEquip() const override { return !equipIds.empty(); }
    bool CanDrawMinion() const override { return !minionIds.empty(); }

private:
    struct Sequence {
        int32_t index = 0;
        uint64_t lastRank5Id = 0;
    };
    std::optional<GachaResult> NextEquip(Sequence& sequence) const;
    std::optional<GachaResult> NextMinion(Sequence& sequence) const;

    std::shared_ptr<EquipMaster> equipMaster;
    std::shared_ptr<MinionMaster> minionMaster;
    std::vector<uint64_t> equipIds;
    std::vector<uint64_t> minionIds;
    Sequence equipSequence;
    Sequence minionSequence;
};

}  // namespace Pellmora::Shop::Domain
