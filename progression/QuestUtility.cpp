/*
 * Advances the saved quest position and draws quest events by weight. The position is a zone, a
 * stage and a stage-over count, read from SaveData on each call, so nothing is cached here.
 * GoNextQuest probes the quest table to choose between the next stage, the next zone and counting
 * past the end.
 */
#include "progression/QuestUtility.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "engine/random/Random.h"
#include "progression/AchievementUtility.h"
#include "progression/SaturatingMath.h"
#include "shell/KPIEventSender.h"
#include "shell/SocialEventSender.h"

namespace Pellmora::QuestUtility {

namespace {

std::shared_ptr<QuestData> Row(int32_t zone, int32_t stage) {
    auto master = MasterManager::Instance().QuestMaster();
    return master ? master->GetData(zone, stage) : nullptr;
}

}  // namespace

std::shared_ptr<QuestData> GetMasterData() { return Row(SaveData::QuestZone(), SaveData::QuestStage()); }

std::string GetPositionText() {
    return fmt::format("{0}-{1}", SaveData::QuestZone(), SaturatingMath::Add(SaveData::QuestStage(), SaveData::QuestStageOver()));
}

void GoNextQuest() {
    // Taken before anything is stored, because the complete and zone events name the quest just
    // left, while the start event below builds its text again from the new position.
    const std::string before = GetPositionText();
    KPIEventSender::SendProgressCompleteEvent(before);
    const int32_t zone = SaveData::QuestZone();
    const int32_t stage = SaveData::QuestStage();
    // A damaged save may hold the largest numbers; the next position saturates instead of wrapping.
    const int32_t nextStage = SaturatingMath::Add(stage, 1);
    const int32_t nextZone = SaturatingMath::Add(zone, 1);
    AchievementType cleared = AchievementType::StageClear;
    if (Row(zone, nextStage)) {
        SaveData::SetQuestStage(nextStage);
        SaveData::SetQuestAllCleared(false);
        SaveData::SetQuestStageOver(0);
    } else if (Row(nextZone, 1)) {
        SocialEventSender::SendZoneCompleteEvent(before);
        SaveData::SetQuestZone(nextZone);
        SaveData::SetQuestStage(1);
        SaveData::SetQuestAllCleared(false);
        SaveData::SetQuestStageOver(0);
        cleared = AchievementType::ZoneClear;
    } else {
        // The stored zone and stage stay put and only the count grows: after 3-12 as the last
        // quest the text reads 3-13, then 3-14. Each later call probes the table again, so rows
        // added there are picked up and the count returns to 0.
        SaveData::SetQuestStageOver(SaturatingMath::Add(SaveData::QuestStageOver(), 1));
        SaveData::SetQuestAllCleared(true);
    }
    SaveData::SaveAtEndOfFrame();
    KPIEventSender::SendProgressStartEvent(GetPositionText());
    AchievementUtility::IncrementCount(cleared);
}

QuestEventType LotQuestEvent() {
    const auto* row = QuestEventMaster::Get(SaveData::QuestZone());
    if (!row) return QuestEventType::Enemy;
    float sum = 0;
    for (float rate : row->eventRates) sum += rate;
    // The rates are weights and need not add up to 1 or 100. With 70, 20 and 10, a draw of 85
    // passes the running sum 70 and stops at 90, index 1, which is Treasure.
    const float r = engine::random::Range(0.0f, sum);
    float running = 0;
    // The index is cast to QuestEventType, which has three values, so further rates must not be
    // reached; a draw that lands in their share ends as Enemy.
    const size_t count = std::min<size_t>(row->eventRates.size(), 3);
    for (size_t i = 0; i < count; ++i) {
        running += row->eventRates[i];
        if (r <= running) return static_cast<QuestEventType>(i);
    }
    return QuestEventType::Enemy;
}

std::vector<RewardData> LotQuestRewards(QuestEventType type) {
    switch (type) {
        case QuestEventType::Enemy: return GetQuestBattleRewards();
        case QuestEventType::Treasure: return GetQuestTreasureRewards();
        default: return {};
    }
}

std::vector<RewardData> GetQuestBattleRewards() { return {}; }
std::vector<RewardData> GetQuestTreasureRewards() { return {}; }

}  // namespace Pellmora::QuestUtility
