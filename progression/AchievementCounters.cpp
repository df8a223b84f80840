/*
 * Counts achievement actions in string-keyed maps, one per category, held by SaveData. Every add
 * ends in the map overload, which clamps the entry; the category overload copies a saved map out
 * and writes it back, and the type overload does so for three categories before requesting one
 * save. Reads follow the same layers and change nothing.
 */
#include <algorithm>
#include <limits>

#include "data/SaveData.h"
#include "progression/AchievementUtility.h"
#include "progression/SaturatingMath.h"

namespace Pellmora::AchievementUtility {

namespace {

std::string KeyOf(AchievementType type) { return AchievementTypeExtensions::ToStringFast(type); }

}  // namespace

CounterMap& AddCount(CounterMap& map, AchievementType type, int32_t n) {
    auto& entry = map[KeyOf(type)];
    // A missing key starts at 0 here. A negative n cannot push the count below zero: 3 plus -5 is
    // stored as 0.
    entry = std::max(0, SaturatingMath::Add(entry, n));
    return map;
}

void AddCount(AchievementCategory category, AchievementType type, int32_t n) {
    switch (category) {
        case AchievementCategory::Main: {
            // auto makes a copy, so the new count is lost unless the setter writes the map back.
            auto map = SaveData::MainAchievementCounter();
            SaveData::SetMainAchievementCounter(AddCount(map, type, n));
            break;
        }
        case AchievementCategory::Weekly: {
            auto map = SaveData::WeeklyAchievementCounter();
            SaveData::SetWeeklyAchievementCounter(AddCount(map, type, n));
            break;
        }
        case AchievementCategory::Daily: {
            auto map = SaveData::DailyAchievementCounter();
            SaveData::SetDailyAchievementCounter(AddCount(map, type, n));
            break;
        }
        default:
            break;
    }
}

void AddCount(AchievementType type, int32_t n) {
    AddCount(AchievementCategory::Main, type, n);
    AddCount(AchievementCategory::Weekly, type, n);
    AddCount(AchievementCategory::Daily, type, n);
    // The category overload does not request a save itself, so one request here covers all three
    // maps.
    SaveData::SaveAtEndOfFrame();
}

void IncrementCount(AchievementType type) { AddCount(type, 1); }

int32_t GetCount(const CounterMap& map, AchievementType type) {
    // find leaves the map untouched, where operator[] would insert an entry and does not work on a
    // const map.
    auto it = map.find(KeyOf(type));
    return it == map.end() ? 0 : it->second;
}

int32_t GetCount(AchievementCategory category, AchievementType type) {
    switch (category) {
        case AchievementCategory::Main: return GetCount(SaveData::MainAchievementCounter(), type);
        case AchievementCategory::Weekly: return GetCount(SaveData::WeeklyAchievementCounter(), type);
        case AchievementCategory::Daily: return GetCount(SaveData::DailyAchievementCounter(), type);
        default: return 0;
    }
}

}  // namespace Pellmora::AchievementUtility
