#pragma once
// Stamina that comes back one point every 10 minutes up to 30; more can be held above 30.
#include <cstdint>

#include "engine/time/TimeSpan.h"

namespace Pellmora::StaminaUtility {

inline constexpr int32_t StaminaMax = 30;
inline constexpr int32_t ActionStamina = 2;
inline constexpr int32_t RecoveryMinutes = 10;

// Always within 0 .. 30 + the stamina held above 30, even when the clock was set back.
int32_t Stamina();
void SetStamina(int32_t value);
bool IsFull();
// Until the next point comes back: 0 .. 10 minutes; zero when full.
engine::TimeSpan NextRecoveryTime();
bool IsActionEnabled();
// Spends 2; false, with nothing changed, when fewer are left.
bool Consume();

}  // namespace Pellmora::StaminaUtility
