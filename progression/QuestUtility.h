#pragma once
// The stored quest position and the quest-mode lotteries (the quest mode itself is dormant).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BattleMasters.h"
#include "data/RewardData.h"

namespace Pellmora {

enum class QuestEventType : int32_t { Enemy = 0, Treasure = 1, Food = 2 };

namespace QuestUtility {

// The quest row of the stored zone and stage; null when there is none.
std::shared_ptr<QuestData> GetMasterData();
// "zone-(stage + stage-over)", as "3-12".
std::string GetPositionText();
// Moves to the next stage, or the next zone, or past the end; stores the save file and counts
// the clear for the achievements.
void GoNextQuest();
QuestEventType LotQuestEvent();
std::vector<RewardData> LotQuestRewards(QuestEventType type);
std::vector<RewardData> GetQuestBattleRewards();
std::vector<RewardData> GetQuestTreasureRewards();

}  // namespace QuestUtility

namespace RemoteConfigManager {
// The stamina-driven quest mode stays off.
inline bool IsManualQuest() { return false; }
}  // namespace RemoteConfigManager

}  // namespace Pellmora
