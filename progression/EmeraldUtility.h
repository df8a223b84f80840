#pragma once
// The two kinds of emerald: paid ones are always spent before free ones.
#include <cstdint>

namespace Pellmora::EmeraldUtility {

// Free emeralds that the world screen's rewarded video grants.
inline constexpr int32_t RvEmerald = 300;

// Paid plus free, kept within the 32-bit range.
int32_t Emerald();
int32_t PaidEmerald();
int32_t FreeEmerald();
bool IsEmeraldId(uint64_t id);
// Spends n (paid first) and counts it for the achievements; false, with nothing changed, when
// n is 0 or less or the total is short.
bool Consume(int32_t n);

// The total the header last showed (not saved).
int32_t PrevEmerald();
void SetPrevEmerald(int32_t value);
void ResetPrevEmerald();
// Runs once after the first scene has loaded.
void Initialize();

}  // namespace Pellmora::EmeraldUtility
