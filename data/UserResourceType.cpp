/*
 * Maps a resource type to the numeric id and the text key that stand for it, with 0 and an empty
 * string as the answers for values that have none.
 */
#include "data/UserResourceType.h"

namespace Pellmora::UserResourceTypeExtensions {

uint64_t GetId(UserResourceType type) {
    // A negative value would otherwise turn into a huge id.
    const auto v = static_cast<int32_t>(type);
    return v < 0 ? 0 : static_cast<uint64_t>(v);
}

std::string GetSaveKey(UserResourceType type) {
    // The keys are written out by hand, so a new enum member needs its own case here or it gets
    // the empty key.
    switch (type) {
        case UserResourceType::Coin: return "Coin";
        case UserResourceType::FreeEmerald: return "FreeEmerald";
        case UserResourceType::PaidEmerald: return "PaidEmerald";
        case UserResourceType::PlayerExp: return "PlayerExp";
        case UserResourceType::EquipExp: return "EquipExp";
        case UserResourceType::CharacterExp: return "CharacterExp";
        case UserResourceType::WeeklyAchievementItem: return "WeeklyAchievementItem";
        case UserResourceType::DailyAchievementItem: return "DailyAchievementItem";
    }
    return {};
}

}  // namespace Pellmora::UserResourceTypeExtensions
