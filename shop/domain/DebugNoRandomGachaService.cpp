/*
 * Produces predictable ranks from a running index while items still come from the global random
 * generator. Both kinds reuse the id filters and RandomRange of GachaService, but no seeding
 * happens here, so picks continue from whatever state that generator is in. Single draws advance
 * the member sequences; ten-draws use a local one and leave those untouched.
 */
#include "shop/domain/DebugNoRandomGachaService.h"

#include "shop/domain/GachaService.h"

namespace Pellmora::Shop::Domain {

namespace {

constexpr int32_t RankCycle = 5;

template <class Master>
std::string NameOf(const Master* master, uint64_t id) {
    if (!master) return {};
    auto record = master->GetDataById(id);
    return record ? record->name : std::string();
}

uint64_t PickAny(const std::vector<uint64_t>& ids) {
    return ids[static_cast<size_t>(GachaService::RandomRange(0, static_cast<int32_t>(ids.size())))];
}

}  // namespace

// The id lists read the master pointers initialised just before them, so the members must stay
// declared in that order.
DebugNoRandomGachaService::DebugNoRandomGachaService(const MasterManager& masterManager)
    : equipMaster(masterManager.EquipMaster()),
      minionMaster(masterManager.MinionMaster()),
      equipIds(GachaService::EligibleEquipIds(equipMaster.get())),
      minionIds(GachaService::EligibleMinionIds(minionMaster.get())) {}

std::optional<GachaResult> DebugNoRandomGachaService::NextEquip(Sequence& sequence) const {
    if (equipIds.empty()) return std::nullopt;
    // Index 0 to 4 gives ranks 1 to 5, and index 5 gives rank 1 again.
    const int32_t rank = sequence.index % RankCycle + 1;
    ++sequence.index;
    const uint64_t id = PickAny(equipIds);
    return GachaResult(id, rank, NameOf(equipMaster.get(), id));
}

std::optional<GachaResult> DebugNoRandomGachaService::NextMinion(Sequence& sequence) const {
    if (minionIds.empty()) return std::nullopt;
    const bool first = sequence.index == 0;
    const int32_t rank = sequence.index % RankCycle + 1;
    ++sequence.index;
    // At index 5 this returns the id stored at index 4. Index 0 has no earlier rank-5 result, so
    // it picks at random instead of returning the initial 0.
    const uint64_t id = (rank == 1 && !first) ? sequence.lastRank5Id : PickAny(minionIds);
    if (rank == RankCycle) sequence.lastRank5Id = id;
    return GachaResult(id, rank, NameOf(minionMaster.get(), id));
}

std::optional<GachaResult> DebugNoRandomGachaService::GetSingleEquip() { return NextEquip(equipSequence); }
std::optional<GachaResult> DebugNoRandomGachaService::GetSingleMinion() { return NextMinion(minionSequence); }

std::vector<GachaResult> DebugNoRandomGachaService::GetTenEquips() {
    std::vector<GachaResult> list;
    Sequence fresh;
    for (int32_t i = 0; i < GachaService::TenDrawCount; ++i) {
        auto r = NextEquip(fresh);
        if (!r) return {};
        list.push_back(*r);
    }
    return list;
}

std::vector<GachaResult> DebugNoRandomGachaService::GetTenMinions() {
    std::vector<GachaResult> list;
    Sequence fresh;
    for (int32_t i = 0; i < GachaService::TenDrawCount; ++i) {
        auto r = NextMinion(fresh);
        if (!r) return {};
        list.push_back(*r);
    }
    return list;
}

}  // namespace Pellmora::Shop::Domain
