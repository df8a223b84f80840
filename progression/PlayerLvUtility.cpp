/*
 * Turns granted experience into levels and level rewards, and remembers the level from which the
 * next level-up is announced. The saved level and experience are the only lasting state; the
 * experience counts from the start of the current level, not from the start of the game. AddExp
 * grants rewards through RewardUtility, which calls AddExp again when a reward is itself player
 * experience.
 */
#include "progression/PlayerLvUtility.h"

#include <algorithm>
#include <fmt/format.h>

#include "data/MasterManager.h"
#include "data/OffsetID.h"
#include "data/SaveData.h"
#include "engine/log/Log.h"
#include "progression/RewardUtility.h"
#include "progression/SaturatingMath.h"
#include "shell/KPIEventSender.h"

namespace Pellmora::PlayerLvUtility {

namespace {

// Lives in memory only. HasLevelUp stays true after a rise until ResetPrevLevel or SetPrevLevel
// catches this up, so read GetLevelUpRewards before resetting.
int32_t prevLevel = 0;

std::shared_ptr<PlayerLvData> Row(int32_t lv) {
    auto master = MasterManager::Instance().PlayerLvMaster();
    return master ? master->GetData(lv) : nullptr;
}

}  // namespace

int32_t MaxLevel() {
    auto master = MasterManager::Instance().PlayerLvMaster();
    return master ? master->MaxLevel() : 0;
}

bool IsLevelMax() { return SaveData::PlayerLevel() >= MaxLevel(); }

int32_t GetMaxExp() {
    auto row = Row(SaveData::PlayerLevel());
    return row ? row->exp : 0;
}

float GetExpRate() {
    const int32_t need = GetMaxExp();
    if (need == 0) return 0.0f;
    return static_cast<float>(SaveData::GetUserResource(UserResourceType::PlayerExp)) / static_cast<float>(need);
}

void AddExp(int32_t val) {
    engine::log::Debug(fmt::format("PlayerLvUtility AddExp val {0}", val));
    // Nothing to add; a negative grant must never take experience away.
    if (val <= 0) return;

    int64_t total = static_cast<int64_t>(val) + SaveData::GetUserResource(UserResourceType::PlayerExp);
    const int32_t startLevel = SaveData::PlayerLevel();
    const int32_t maxLevel = MaxLevel();
    int32_t level = startLevel;
    int64_t remainder = 0;
    // Pays for one level per pass. With needs of 100, 150 and 200 for levels 1 to 3, a total of
    // 270 at level 1 leaves 170 at level 2 and 20 at level 3, where it stops because 20 is below
    // 200. A total equal to the need also rises, leaving 0.
    for (;;) {
        auto row = Row(level);
        const int64_t need = row ? row->exp : 0;
        if (total < need) {
            remainder = total;
            break;
        }
        if (level >= maxLevel) {
            // At the top the bar stays full.
            remainder = need;
            break;
        }
        level = std::min(level + 1, maxLevel);
        KPIEventSender::SendPlayerLvUpEvent(level);
        total -= need;
    }

    // The new level and what is left of the experience go in before any level reward is
    // granted, so an experience reward adds to them instead of being overwritten afterwards.
    SaveData::SetPlayerLevel(level);
    SaveData::SetUserResource(UserResourceType::PlayerExp, SaturatingMath::ClampToInt32(remainder));
    // A nested AddExp starts from the level just saved and pays only for levels above it, so no
    // level is rewarded twice. At the top level nothing rises, which ends the nesting.
    if (level > startLevel) {
        for (const auto& reward : GetRewardsOfLevels(startLevel, level)) RewardUtility::Add(reward);
    }
    SaveData::SaveAtEndOfFrame();
}

std::vector<RewardData> GetRewardsOfLevels(int32_t from, int32_t to) {
    std::vector<RewardData> list;
    for (int32_t lv = from; lv < to; ++lv) {
        auto row = Row(lv);
        if (!row) continue;
        const auto& reward = row->reward;
        auto same = std::find_if(list.begin(), list.end(), [&](const RewardData& r) { return r.id == reward.id; });
        // Only resource amounts can be summed: the param of a minion or equipment item is its
        // rank.
        if (same != list.end() && OffsetID::GetType(reward.id) == IdType::UserResource) {
            same->param = SaturatingMath::Add(same->param, reward.param);
        } else {
            list.push_back(RewardData{reward.id, reward.param});
        }
    }
    return list;
}

std::vector<RewardData> GetLevelUpRewards() { return GetRewardsOfLevels(prevLevel, SaveData::PlayerLevel()); }

bool HasLevelUp() { return prevLevel < SaveData::PlayerLevel(); }

int32_t PrevLevel() { return prevLevel; }
void SetPrevLevel(int32_t value) { prevLevel = value; }
void ResetPrevLevel() { prevLevel = SaveData::PlayerLevel(); }
void Initialize() { ResetPrevLevel(); }

}  // namespace Pellmora::PlayerLvUtility
