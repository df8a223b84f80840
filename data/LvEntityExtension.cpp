/*
 * Resolves a saved entity to its master records: unit data, level status, cost row and rank row.
 * Each lookup runs inside Guard, so callers get a bool and a pointer that is null on failure. The
 * minion, equipment and boss lookups build on their TryGet...Data function, which matches the
 * entity's id; its level or rank then selects the row. The results depend on the tables
 * MasterManager holds at the time of the call.
 */
#include "data/LvEntityExtension.h"

#include <exception>

#include "data/MasterManager.h"
#include "data/OffsetID.h"

namespace Pellmora::LvEntityExtension {

namespace {

// Runs a lookup, turning a miss or any error into false with a null result.
template <class Out, class Fn>
bool Guard(Out& out, Fn fn) {
    // The result is overwritten on both paths, so a pointer the caller passed in never survives a
    // failed lookup. Exceptions not derived from std::exception still pass through.
    try {
        out = fn();
    } catch (const std::exception&) {
        out = nullptr;
    }
    return out != nullptr;
}

MasterManager& M() { return MasterManager::Instance(); }

// A rank file that can't be obtained gives null, which Guard reports as a miss.
std::shared_ptr<const RankData> RankRow(const std::string& rankId, int32_t rank) {
    std::shared_ptr<const RankMaster> master;
    if (!M().TryGetRankMaster(rankId, master)) return nullptr;
    return master->GetDataByRank(rank);
}

}  // namespace

bool TryGetHeroRank1Status(const LvEntity* self, StatusPtr& status) {
    return Guard(status, [&]() -> StatusPtr {
        if (!self || !M().HeroMaster()) return nullptr;
        // The hero is found by the fixed HeroId, not by the entity's own id; only its level
        // matters here.
        auto hero = M().HeroMaster()->GetDataById(OffsetID::HeroId);
        return hero ? hero->GetRank1StatusByLv(self->lv) : nullptr;
    });
}

bool TryGetMinionRank1Status(const LvEntity* self, StatusPtr& status) {
    return Guard(status, [&]() -> StatusPtr {
        std::shared_ptr<MinionData> d;
        // A null entity makes TryGetMinionData return false, so self->lv is read only when self is
        // valid. The other lookups built this way rely on the same order.
        return TryGetMinionData(self, d) ? d->GetRank1StatusByLv(self->lv) : nullptr;
    });
}

bool TryGetEquipRank1Status(const LvEntity* self, StatusPtr& status) {
    return Guard(status, [&]() -> StatusPtr {
        std::shared_ptr<EquipData> d;
        return TryGetEquipData(self, d) ? d->GetRank1StatusByLv(self->lv) : nullptr;
    });
}

bool TryGetMinionCostData(const LvEntity* self, std::shared_ptr<const CostData>& cost) {
    return Guard(cost, [&]() -> std::shared_ptr<const CostData> {
        std::shared_ptr<MinionData> d;
        return TryGetMinionData(self, d) ? d->GetCostData(self->lv) : nullptr;
    });
}

bool TryGetEquipCostData(const LvEntity* self, std::shared_ptr<const CostData>& cost) {
    return Guard(cost, [&]() -> std::shared_ptr<const CostData> {
        std::shared_ptr<EquipData> d;
        return TryGetEquipData(self, d) ? d->GetCostData(self->lv) : nullptr;
    });
}

bool TryGetMinionData(const LvEntity* self, std::shared_ptr<MinionData>& data) {
    return Guard(data, [&]() -> std::shared_ptr<MinionData> {
        if (!self || !M().MinionMaster()) return nullptr;
        return M().MinionMaster()->GetDataById(self->id);
    });
}

bool TryGetEquipData(const LvEntity* self, std::shared_ptr<EquipData>& data) {
    return Guard(data, [&]() -> std::shared_ptr<EquipData> {
        if (!self || !M().EquipMaster()) return nullptr;
        return M().EquipMaster()->GetDataById(self->id);
    });
}

bool TryGetHeroRankData(const LvEntity* self, std::shared_ptr<const RankData>& rank) {
    return Guard(rank, [&]() -> std::shared_ptr<const RankData> {
        std::shared_ptr<const RankMaster> master;
        // Heroes have a rank table of their own in the manager, so no hero record is needed to
        // name the file.
        if (!self || !M().TryGetHeroRankMaster(master)) return nullptr;
        return master->GetDataByRank(self->rank);
    });
}

bool TryGetMinionRankData(const LvEntity* self, std::shared_ptr<const RankData>& rank) {
    return Guard(rank, [&]() -> std::shared_ptr<const RankData> {
        std::shared_ptr<MinionData> d;
        return TryGetMinionData(self, d) ? RankRow(d->rankId, self->rank) : nullptr;
    });
}

bool TryGetEquipRankData(const LvEntity* self, std::shared_ptr<const RankData>& rank) {
    return Guard(rank, [&]() -> std::shared_ptr<const RankData> {
        std::shared_ptr<EquipData> d;
        return TryGetEquipData(self, d) ? RankRow(d->rankId, self->rank) : nullptr;
    });
}

bool TryGetBossData(const LvEntity* self, std::shared_ptr<BossData>& data) {
    return Guard(data, [&]() -> std::shared_ptr<BossData> {
        if (!self || !M().BossMaster()) return nullptr;
        for (const auto& b : M().BossMaster()->bossDataList) {
            // Compares the inner boss entry's id and returns the table's own record, not a copy:
            // changing it changes the table. BossMaster::GetBossData is the one that clones and
            // applies level and rank.
            if (b && b->boss && b->boss->id == self->id) return b;
        }
        return nullptr;
    });
}

bool TryGetBossRankData(const LvEntity* self, std::shared_ptr<const RankData>& rank) {
    return Guard(rank, [&]() -> std::shared_ptr<const RankData> {
        std::shared_ptr<BossData> d;
        // The rank file is the one named by the boss record's rankId, while GetBossData takes the
        // table-wide rankUpId.
        return TryGetBossData(self, d) ? RankRow(d->rankId, self->rank) : nullptr;
    });
}

}  // namespace Pellmora::LvEntityExtension
