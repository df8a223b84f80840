#pragma once
// Lookups from an owned unit to its master record, level row, cost row and rank row. None of
// them fails: a missing record, file or row gives false and a null result.
#include <memory>

#include "data/BattleMasters.h"
#include "data/CostMaster.h"
#include "data/EquipMaster.h"
#include "data/LvEntity.h"
#include "data/MinionMaster.h"
#include "data/RankMaster.h"
#include "data/Status.h"

namespace Pellmora::LvEntityExtension {

using SaveData::LvEntity;

bool TryGetHeroRank1Status(const LvEntity* self, StatusPtr& status);
bool TryGetMinionRank1Status(const LvEntity* self, StatusPtr& status);
bool TryGetEquipRank1Status(const LvEntity* self, StatusPtr& status);
bool TryGetMinionCostData(const LvEntity* self, std::shared_ptr<const CostData>& cost);
bool TryGetEquipCostData(const LvEntity* self, std::shared_ptr<const CostData>& cost);
bool TryGetMinionData(const LvEntity* self, std::shared_ptr<MinionData>& data);
bool TryGetEquipData(const LvEntity* self, std::shared_ptr<EquipData>& data);
bool TryGetHeroRankData(const LvEntity* self, std::shared_ptr<const RankData>& rank);
bool TryGetMinionRankData(const LvEntity* self, std::shared_ptr<const RankData>& rank);
bool TryGetEquipRankData(const LvEntity* self, std::shared_ptr<const RankData>& rank);
bool TryGetBossData(const LvEntity* self, std::shared_ptr<BossData>& data);
bool TryGetBossRankData(const LvEntity* self, std::shared_ptr<const RankData>& rank);

}  // namespace Pellmora::LvEntityExtension
