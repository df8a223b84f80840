#pragma once
// The one way every reward record, resource amount and single owned unit is granted.
#include <cstdint>
#include <vector>

#include "data/LvEntity.h"
#include "data/RewardData.h"
#include "data/UserResourceType.h"

namespace Pellmora::RewardUtility {

// Dispatches on the id's kind: a minion or equipment item at rank param (its new entity is
// returned), an amount param of a player resource, and nothing for any other kind (null).
SaveData::LvEntityPtr Add(uint64_t id, int32_t param);
// Logs the reward, then grants it.
void Add(const RewardData& reward);
// Logs the type and amount, then grants them.
void Add(UserResourceType type, int32_t amount);
// Each in order, without logging.
void Add(const std::vector<RewardData>& rewards);

// Player experience goes through the level rules; other amounts of 0 or less do nothing.
void AddUserResource(uint64_t id, int32_t amount);
// A new owned unit at level 1; null when the id is not of that kind.
SaveData::LvEntityPtr AddMinion(uint64_t id, int32_t rank);
SaveData::LvEntityPtr AddEquip(uint64_t id, int32_t rank);

}  // namespace Pellmora::RewardUtility
