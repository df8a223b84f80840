/*
 * Holds the tutorial's fixed gifts: the first-boot resources, granted in one of two ways, and the
 * first gacha's minion.
 */
#include "progression/TutorialUtilityRewards.h"

#include "data/SaveData.h"
#include "progression/RewardUtility.h"

namespace Pellmora::TutorialUtility {

void GetFirstBootUserResources(bool resetMode) {
    // With 50 coins held, this branch leaves 200 and the adding one below leaves 250. Repeating
    // this branch changes nothing more, while each repeat of the other grants again.
    if (resetMode) {
        SaveData::SetUserResource(UserResourceType::Coin, FirstBootCoin);
        SaveData::SetUserResource(UserResourceType::CharacterExp, FirstBootCharacterExp);
        SaveData::SetUserResource(UserResourceType::FreeEmerald, FirstBootFreeEmerald);
        return;
    }
    RewardUtility::Add(UserResourceType::Coin, FirstBootCoin);
    RewardUtility::Add(UserResourceType::CharacterExp, FirstBootCharacterExp);
    RewardUtility::Add(UserResourceType::FreeEmerald, FirstBootFreeEmerald);
}

std::pair<uint64_t, int32_t> GetFirstGachaMinionInfo() { return {200001, 2}; }

}  // namespace Pellmora::TutorialUtility
