/*
 * Reads and spends the two saved emerald balances and keeps, in memory alone, the total that was
 * last shown. Spending checks the combined balance, takes from the paid one first, writes the new
 * balances and then counts the amount for the achievements.
 */
#include "progression/EmeraldUtility.h"

#include "data/SaveData.h"
#include "progression/AchievementUtility.h"
#include "progression/SaturatingMath.h"

namespace Pellmora::EmeraldUtility {

namespace {
int32_t prevEmerald = 0;
}

int32_t PaidEmerald() { return SaveData::GetUserResource(UserResourceType::PaidEmerald); }
int32_t FreeEmerald() { return SaveData::GetUserResource(UserResourceType::FreeEmerald); }
int32_t Emerald() { return SaturatingMath::Add(PaidEmerald(), FreeEmerald()); }

bool IsEmeraldId(uint64_t id) {
    return id == UserResourceTypeExtensions::GetId(UserResourceType::FreeEmerald) ||
           id == UserResourceTypeExtensions::GetId(UserResourceType::PaidEmerald);
}

bool Consume(int32_t n) {
    // A zero or negative price would count as spending (or even give emeralds back).
    if (n <= 0) return false;
    // Widened to 64 bits so that the sum below is exact; the saturated total of Emerald() could
    // fall short of it.
    const int64_t paid = PaidEmerald();
    const int64_t free = FreeEmerald();
    if (paid + free < n) return false;
    if (paid < n) {
        // With 30 paid, 100 free and a price of 50, free becomes 100 - (50 - 30) = 80 and paid
        // becomes 0.
        SaveData::SetUserResource(UserResourceType::FreeEmerald, SaturatingMath::ClampToInt32(free - (n - paid)));
        SaveData::SetUserResource(UserResourceType::PaidEmerald, 0);
    } else {
        SaveData::SetUserResource(UserResourceType::PaidEmerald, SaturatingMath::ClampToInt32(paid - n));
    }
    // Comes after the balances are written, because this count also stores the save file and the
    // spending goes with it.
    AchievementUtility::AddCount(AchievementType::EmeraldConsume, n);
    return true;
}

int32_t PrevEmerald() { return prevEmerald; }
void SetPrevEmerald(int32_t value) { prevEmerald = value; }
void ResetPrevEmerald() { prevEmerald = Emerald(); }
void Initialize() { ResetPrevEmerald(); }

}  // namespace Pellmora::EmeraldUtility
