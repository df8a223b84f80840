#pragma once
// Achievements: counting the player's actions (main counters only grow; weekly and daily ones
// are cleared at their resets), targets, progress, claims and the 09:00 UTC resets.
#include <cstdint>
#include <memory>

#include "data/ProgressionMasters.h"
#include "data/SaveData.h"
#include "engine/time/DateTime.h"
#include "progression/AchievementSignal.h"

namespace Pellmora::AchievementUtility {

using CounterMap = SaveData::CounterMap;

// ---- counting (AchievementCounters.cpp)

// Adds n to the type's entry (created at 0), kept within 0 .. the largest count; returns the map.
CounterMap& AddCount(CounterMap& map, AchievementType type, int32_t n);
// The same on the category's saved map, written back to the save cache; other categories do nothing.
void AddCount(AchievementCategory category, AchievementType type, int32_t n);
// Main, weekly and daily at once, then the save file is stored.
void AddCount(AchievementType type, int32_t n);
void IncrementCount(AchievementType type);
int32_t GetCount(AchievementCategory category, AchievementType type);
int32_t GetCount(const CounterMap& map, AchievementType type);

// ---- targets, claims and resets (AchievementUtility.cpp)

// The daily reset hour in UTC.
inline const engine::TimeSpan UpdateTimeOffset = engine::TimeSpan(9, 0, 0);

// Set by the world screen before it opens the team screen; read and cleared by the team screen.
AchievementJumpTarget JumpTarget();
void SetJumpTarget(AchievementJumpTarget target);

// param as a number (0 when it is not one); a main target grows with each claim of its type.
int32_t GetProgressMax(uint64_t id);
// Weekly and daily progress is capped at the target.
int32_t GetProgress(uint64_t id);
bool IsCompleted(uint64_t id);
bool IsClaimEnabled(uint64_t id);
bool IsClaimEnabledAny(AchievementCategory category);
AchievementJumpTarget GetJumpTarget(uint64_t id);
AchievementJumpTarget GetJumpTarget(AchievementType type);
// Grants the reward and records the claim; false (and nothing changes) unless it can be claimed.
bool Claim(uint64_t id);

// The next reset times from now.
engine::DateTime WeeklyUpdateTime();
engine::DateTime DailyUpdateTime();
engine::DateTime WeeklyUpdateTime(engine::DateTime now);
engine::DateTime DailyUpdateTime(engine::DateTime now);
// Performs the due resets; true when anything was reset.
bool ResetUpdateTimeIfNeed();
// Empties the category's completions and its counter map, then stores the save file.
void Reset(AchievementCategory category);

}  // namespace Pellmora::AchievementUtility
