/*
 * Decides whether a reward chest can be opened, pays out its rewards and makes a category's chests
 * claimable anew. A chest counts as opened when its id is in the saved complete list; otherwise
 * the player's stock of the category's item is compared with the count in the master record. Claim
 * does not deduct that item, so the same stock can open several chests in turn, until Reset sets
 * it to zero.
 */
#include "progression/AchievementRewardUtility.h"

#include <algorithm>

#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "progression/OfflineEarningUtility.h"
#include "progression/RewardUtility.h"
#include "progression/SaturatingMath.h"

namespace Pellmora::AchievementRewardUtility {

namespace {

// Gives null when the master table is absent, so callers test the result before using it.
std::shared_ptr<AchievementRewardData> Record(uint64_t chestId) {
    auto master = MasterManager::Instance().AchievementRewardMaster();
    return master ? master->GetDataById(chestId) : nullptr;
}

constexpr int64_t MinutesPerHour = 60;

}  // namespace

bool IsCompleted(uint64_t chestId) {
    const auto list = SaveData::AchievementRewardCompleteList();
    return std::find(list.begin(), list.end(), chestId) != list.end();
}

bool IsClaimEnabled(uint64_t chestId) {
    if (IsCompleted(chestId)) return false;
    auto record = Record(chestId);
    if (!record) return false;
    const auto itemType = GetAchievementItemResourceType(record->category);
    return SaveData::GetUserResource(itemType) >= record->itemCount;
}

bool IsClaimEnabledAny(AchievementCategory category) {
    auto master = MasterManager::Instance().AchievementRewardMaster();
    if (!master) return false;
    for (const auto& record : master->GetDataByCategory(category)) {
        // Stops at the first claimable chest, since callers only learn whether one exists.
        if (record && IsClaimEnabled(record->id)) return true;
    }
    return false;
}

UserResourceType GetAchievementItemResourceType(AchievementCategory category) {
    switch (category) {
        case AchievementCategory::Weekly: return UserResourceType::WeeklyAchievementItem;
        case AchievementCategory::Daily: return UserResourceType::DailyAchievementItem;
        default: return static_cast<UserResourceType>(0);
    }
}

int32_t GetAchievementRewardAmount(uint64_t rewardId, int32_t param) {
    using SaturatingMath::Mul;
    // Ids above 8 become 0 before the cast and so pay nothing; cast directly, a large 64-bit id
    // could lose its upper bits and land on a real resource.
    switch (static_cast<UserResourceType>(rewardId <= 8 ? rewardId : 0)) {
        case UserResourceType::FreeEmerald:
        case UserResourceType::PaidEmerald: return param;
        // param counts hours and the rate is per minute: param 2 at 50 coins a minute pays 2 * 50
        // * 60 = 6000.
        case UserResourceType::Coin: return Mul(param, OfflineEarningUtility::GetCoinPerMinute(), MinutesPerHour);
        case UserResourceType::PlayerExp: return Mul(param, OfflineEarningUtility::GetPlayerExpPerMinute(), MinutesPerHour);
        case UserResourceType::EquipExp: return Mul(param, OfflineEarningUtility::GetEquipExpPerMinute(), MinutesPerHour);
        case UserResourceType::CharacterExp: return Mul(param, OfflineEarningUtility::GetCharaExpPerMinute(), MinutesPerHour);
        default: return 0;
    }
}

bool Claim(uint64_t chestId) {
    // The item threshold is checked here too, so a second tap can never open a chest twice.
    if (!IsClaimEnabled(chestId)) return false;
    // Not tested for null, because IsClaimEnabled has just found the same record.
    auto record = Record(chestId);
    // Recorded before anything is granted: a grant that stores the save file (experience) must
    // not store an opened chest that still looks closed.
    auto list = SaveData::AchievementRewardCompleteList();
    list.push_back(chestId);
    SaveData::SetAchievementRewardCompleteList(list);
    for (const auto& reward : record->rewards) {
        // Amounts are worked out at the moment of claiming, so coins and experience follow the
        // current earning rates.
        RewardUtility::Add(reward.id, GetAchievementRewardAmount(reward.id, reward.param));
    }
    return true;
}

void Reset(AchievementCategory category) {
    auto list = SaveData::AchievementRewardCompleteList();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](uint64_t id) {
                                  auto record = Record(id);
                                  // An id without a record stays in the list, as its category
                                  // cannot be told.
                                  return record && record->category == category;
                              }),
               list.end());
    SaveData::SetAchievementRewardCompleteList(list);
    const auto itemType = GetAchievementItemResourceType(category);
    // Categories without an item of their own map to 0 and have no gauge to empty.
    if (static_cast<int32_t>(itemType) != 0) SaveData::SetUserResource(itemType, 0);
}

}  // namespace Pellmora::AchievementRewardUtility
