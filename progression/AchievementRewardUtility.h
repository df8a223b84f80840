#pragma once
// The reward chests of the weekly and daily achievements: each opens when the category's
// achievement items reach its item count.
#include <cstdint>

#include "data/ProgressionMasters.h"
#include "data/UserResourceType.h"

namespace Pellmora::AchievementRewardUtility {

bool IsCompleted(uint64_t chestId);
bool IsClaimEnabled(uint64_t chestId);
bool IsClaimEnabledAny(AchievementCategory category);
// Weekly -> WeeklyAchievementItem, Daily -> DailyAchievementItem; any other category gives the
// value 0, which names no resource.
UserResourceType GetAchievementItemResourceType(AchievementCategory category);
// Emeralds as given; coins and experience as hours of the idle earnings rate; 0 for anything else.
int32_t GetAchievementRewardAmount(uint64_t rewardId, int32_t param);
// Grants the chest; false (and nothing changes) unless it can be claimed.
bool Claim(uint64_t chestId);
// Forgets the category's claimed chests and empties its item gauge.
void Reset(AchievementCategory category);

}  // namespace Pellmora::AchievementRewardUtility
