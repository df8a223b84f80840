#include "progression/StaminaUtility.h"

#include <algorithm>

#include "data/SaveData.h"
#include "engine/log/Log.h"
#include "progression/SaturatingMath.h"

namespace Pellmora::StaminaUtility {

namespace {
const engine::TimeSpan Recovery = engine::TimeSpan(0, RecoveryMinutes, 0);

engine::TimeSpan RecoveryTimes(int64_t points) {
    // Within any sane date range; the date arithmetic clamps the rest.
    points = std::clamp<int64_t>(points, -1'000'000'000, 1'000'000'000);
    return engine::TimeSpan(Recovery.Ticks() * points);
}

// Spending never sets the full date further ahead than a whole bar of recovery. One that lies
// beyond (a save of an older game, written while the clock ran ahead) would hold stamina at
// nothing until that far date came round; it is brought back to a whole bar from now, so
// stamina is empty and comes back from now on (nothing is paid for time that did not pass).
engine::DateTime FullDate(engine::DateTime stored, engine::DateTime now) {
    const auto furthest = now + RecoveryTimes(StaminaMax);
    if (stored <= furthest) return stored;
    engine::log::Warningf("[Stamina] the saved full date {} lies further ahead than a whole bar of recovery; it is "
                          "brought back to {}",
                          stored.ToIso8601(), furthest.ToIso8601());
    SaveData::SetStaminaFullDate(furthest);
    return furthest;
}
}  // namespace

int32_t Stamina() {
    // The stored date before the clock: a save without one reads it as the time of the read,
    // which must not come out later than the now it is compared with (a full bar read as 29).
    const auto stored = SaveData::StaminaFullDate();
    const auto now = SaveData::Clock::Now();
    const auto fullDate = FullDate(stored, now);
    if (fullDate <= now) return SaturatingMath::Add(StaminaMax, SaveData::StaminaPlus());
    // One point is missing for every started 10 minutes before the full date, so a write of v
    // reads back as v at once (not one less at the exact instant of the write).
    const int64_t remaining = (fullDate - now).Ticks();
    const int64_t missing = (remaining + Recovery.Ticks() - 1) / Recovery.Ticks();
    return static_cast<int32_t>(std::clamp<int64_t>(StaminaMax - missing, 0, StaminaMax - 1));
}

void SetStamina(int32_t value) {
    const auto now = SaveData::Clock::Now();
    if (value >= StaminaMax) {
        SaveData::SetStaminaFullDate(now);
        SaveData::SetStaminaPlus(value - StaminaMax);
        return;
    }
    if (Stamina() >= StaminaMax) SaveData::SetStaminaFullDate(now);
    SaveData::SetStaminaPlus(0);
    const int32_t s = Stamina();
    SaveData::SetStaminaFullDate(SaveData::StaminaFullDate() + RecoveryTimes(static_cast<int64_t>(s) - std::max(value, 0)));
}

bool IsFull() { return Stamina() >= StaminaMax; }

engine::TimeSpan NextRecoveryTime() {
    const int32_t stamina = Stamina();
    if (stamina >= StaminaMax) return engine::TimeSpan::Zero();
    const auto nextPoint = SaveData::StaminaFullDate() - RecoveryTimes(StaminaMax - 1 - stamina);
    return std::clamp(nextPoint - SaveData::Clock::Now(), engine::TimeSpan::Zero(), Recovery);
}

bool IsActionEnabled() { return Stamina() > 1; }

bool Consume() {
    const int32_t stamina = Stamina();
    if (stamina < ActionStamina) return false;
    SetStamina(stamina - ActionStamina);
    return true;
}

}  // namespace Pellmora::StaminaUtility
