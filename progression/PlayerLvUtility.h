#pragma once
// Player experience, levels and the rewards of each level left behind.
#include <cstdint>
#include <vector>

#include "data/RewardData.h"

namespace Pellmora::PlayerLvUtility {

int32_t MaxLevel();
bool IsLevelMax();
// The experience needed to leave the current level; 0 when the table has no row for it.
int32_t GetMaxExp();
float GetExpRate();
// Adds experience, rises through the levels it reaches, grants their rewards once, and stores
// the save file. Amounts of 0 or less change nothing.
void AddExp(int32_t val);
// The merged rewards of the levels PrevLevel .. current level - 1 (what the level-up dialog shows).
std::vector<RewardData> GetLevelUpRewards();
// The merged rewards of the levels from .. to - 1: resource amounts of one id add up, units stay
// separate entries.
std::vector<RewardData> GetRewardsOfLevels(int32_t from, int32_t to);
bool HasLevelUp();

int32_t PrevLevel();
void SetPrevLevel(int32_t value);
void ResetPrevLevel();
// Runs once after the first scene has loaded.
void Initialize();

}  // namespace Pellmora::PlayerLvUtility
