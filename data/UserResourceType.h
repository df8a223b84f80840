#pragma once
// The player's resources. The value is the resource's master id; the member's name is its save key.
#include <cstdint>
#include <string>

namespace Pellmora {

enum class UserResourceType : int32_t {
    Coin = 1,
    FreeEmerald = 2,
    PaidEmerald = 3,
    PlayerExp = 4,
    EquipExp = 5,
    CharacterExp = 6,
    WeeklyAchievementItem = 7,
    DailyAchievementItem = 8,
};

// Every member in declaration order.
inline constexpr UserResourceType AllUserResourceTypes[] = {
    UserResourceType::Coin,         UserResourceType::FreeEmerald, UserResourceType::PaidEmerald,
    UserResourceType::PlayerExp,    UserResourceType::EquipExp,    UserResourceType::CharacterExp,
    UserResourceType::WeeklyAchievementItem, UserResourceType::DailyAchievementItem,
};

namespace UserResourceTypeExtensions {
uint64_t GetId(UserResourceType type);
// "Coin" ... "DailyAchievementItem"; empty for a value outside the enum.
std::string GetSaveKey(UserResourceType type);
}  // namespace UserResourceTypeExtensions

}  // namespace Pellmora
