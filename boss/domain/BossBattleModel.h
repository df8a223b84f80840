#pragma once
// The plain model of one boss battle at a quest zone and stage: both sides' units, the stage's
// rewards and whether the next battle may follow. Everything it reads is taken at creation,
// except the unit figures, which are computed when the sides are built.
//
// A position without a quest record or a boss-battle record is not a boss battle: IsValid is
// false, the enemy side is empty and no reward is granted (each logged). A missing hero or boss
// record empties its side, since the stage stands the leader first.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "boss/domain/BattleAgentEntity.h"
#include "data/BattleMasters.h"
#include "data/LvEntity.h"
#include "data/MasterManager.h"

namespace Pellmora::Boss::Domain {

class BossBattleModel {
public:
    BossBattleModel(int32_t questZone, int32_t questStage);

    // The hero first, then each placed minion by slot, empty slots skipped; empty when the
    // hero's record is missing.
    std::vector<BattleAgentEntity> CreatePlayerEntities() const;
    // The boss first, then its minions in list order; empty when the boss's record is missing.
    std::vector<BattleAgentEntity> CreateEnemyEntities() const;

    // The quest record of the battle's position; null when there is none.
    std::shared_ptr<QuestData> GetQuestData() const;
    bool HasSwordReward() const;
    // (first sword reward id, zone); (0, 0) when there is none.
    std::pair<uint64_t, int32_t> SwordRewardData() const;
    bool HasMinionReward() const;
    // (first minion reward id, its name); (0, none) when there is none.
    std::pair<uint64_t, std::optional<std::string>> MinionRewardData() const;
    // After the last quest anything may follow; otherwise a stage that pays a minion or a
    // sword leads to its own scene first.
    bool CalcNextBattleEnabled() const;

    // Coins, character, equipment and player experience of the quest record, in that order.
    void ApplyQuestReward() const;
    // Every entry of the quest record's reward list, in order.
    void ApplySpecialQuestReward() const;

    // Both the quest record and the boss-battle record exist.
    bool IsValid() const { return GetQuestData() != nullptr && bossBattleData != nullptr; }
    bool QuestAllCleared() const { return _questAllCleared; }
    bool NextBattleEnabled() const { return _nextBattleEnabled; }
    int32_t QuestZone() const { return questZone; }
    int32_t QuestStage() const { return questStage; }
    uint64_t HeroId() const { return heroId; }
    int32_t HeroRank() const { return heroRank; }
    const std::shared_ptr<BossBattleData>& GetBossBattleData() const { return bossBattleData; }
    const std::vector<SaveData::LvEntityPtr>& MinionSlot() const { return minionSlot; }

    // "BossBattleModel, QuestZone: {0}, QuestStage: {1}"
    std::string Dump() const;

private:
    const MasterManager& masterManager;
    std::vector<SaveData::LvEntityPtr> minionSlot;
    int32_t questZone = 0;
    int32_t questStage = 0;
    uint64_t heroId = 0;
    int32_t heroRank = 0;
    std::shared_ptr<BossBattleData> bossBattleData;
    bool _questAllCleared = false;
    bool _nextBattleEnabled = false;
};

}  // namespace Pellmora::Boss::Domain
