#pragma once
// The plain core of the tower-defense battle: which zone and wave is being played (written
// through to the save at once), the attackers of a wave, the defenders from the saved team,
// the rewards of a first and a repeat clear, the position after a clear or a defeat, and the
// price of a retry. No scene objects: the presenter owns the one instance and calls it.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/BattleMasters.h"
#include "data/LvEntity.h"
#include "data/MasterManager.h"
#include "data/Progress.h"
#include "engine/rx/Subject.h"
#include "world/towerdefense/domain/AgentEntity.h"
#include "world/towerdefense/domain/WaveEntity.h"

namespace Pellmora::World::TowerDefense::Domain {

// The master tables have no rows (or no boss record) for the position being played.
class WaveDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TowerDefenseModel {
public:
    static constexpr int32_t EmeraldCountForRetry = 10;
    // Defender list: minion places 0-6, the hero, minion place 7.
    static constexpr int32_t DefenderCount = 9;
    static constexpr int32_t HeroDefenderIndex = 7;

    TowerDefenseModel();

    // ---- position
    const Progress& Current() const { return _current; }
    void RestoreZone();
    void SetProgress(int32_t zone, int32_t wave);
    void SetProgressWave(int32_t wave);
    // Next wave; after a zone's last wave, wave 1 of the next zone; after the last zone, (1, 1).
    void IncrementProgress();
    void RollBackFirst();
    void RollBackLittle();
    int32_t PreviousWaveForRetry() const;
    bool HasNextWaveOfZone() const;
    bool HasNextZone() const;
    float WaveProgress() const;
    bool IsRewardedStage() const;
    void UpdateRewardedStage();
    bool IsBestScore() const;
    void UpdateBestProgress();

    // ---- rewards
    // The quest row of the current position; null when there is none.
    std::shared_ptr<QuestData> GetQuestData() const;
    // First clear: coins, character, equipment and player experience, 30 free emeralds, then the
    // row's reward list. A missing quest row is logged and grants nothing.
    void ApplyQuestReward();
    // Every clear: the row's every-clear coins.
    void ApplyEveryReward();
    void UpdateQuestClearStatus();
    bool QuestAllCleared() const { return _questAllCleared; }
    bool HasSwordReward() const;
    // (sword id, zone) of the first sword among the row's rewards; (0, 0) when there is none.
    std::pair<uint64_t, int32_t> SwordRewardData() const;

    // ---- waves
    // The attackers of the current position by sequence. Throws WaveDataError when the
    // position has no rows or a row names a boss the boss table lacks.
    std::vector<WaveEntity> GetWaveData() const;
    // The same, without throwing: logs the error and leaves `out` empty.
    bool TryGetWaveData(std::vector<WaveEntity>& out) const;
    // One attacker, or three while the tutorial's second battle step is next.
    std::vector<WaveEntity> GetTutorialWaveData() const;

    // ---- defenders
    bool IsAttackBonusEnable() const { return _isAttackBonusEnable; }
    void SetIsAttackBonusEnable(bool v) { _isAttackBonusEnable = v; }
    void UpdateDefenderEntities();
    std::vector<AgentEntity> CreateAgentEntities() const;
    AgentEntity CreateHeroAgentEntity() const;
    void UpdateHeroEntities();
    const AgentEntity& HeroAgentEntity() const { return heroEntity; }
    const std::vector<AgentEntity>& DefenderEntities() const { return defenderEntities; }
    engine::rx::Observable<std::vector<AgentEntity>> OnDefenderEntitiesUpdateAsObservable() const {
        return onDefenderEntitiesUpdateSubject.AsObservable();
    }

    // ---- team
    // The hero's saved level entity; null when the hero record is missing.
    SaveData::LvEntityPtr HeroEntity() const;
    const std::vector<SaveData::LvEntityPtr>& PlaceMinions() const;
    bool HasMinionAndPlaceToSet() const;
    bool IsPlacedIndex(int32_t index) const;
    bool ValidateMinion(const SaveData::LvEntityPtr& entity) const;
    bool SetPlaceMinion(int32_t index, const SaveData::LvEntityPtr& entity);
    bool SetEmptyPlaceMinion(int32_t index);
    // Moves a placed minion: its old place is emptied first.
    bool RelocateMinion(int32_t index, const SaveData::LvEntityPtr& entity);

    // ---- retry
    bool RetryAdReady() const;
    void ShowRewardedAd(std::function<void(bool)> callback);
    bool HasEmeraldToRetry() const;
    // False, with nothing spent, when the emeralds are short.
    bool ConsumeEmeraldToRetry();

private:
    static constexpr const char* RewardPlacement = "retry_stage";

    MasterManager& masterManager;
    AgentEntity heroEntity;
    std::vector<AgentEntity> defenderEntities;
    Progress _current{1, 30};
    bool _isAttackBonusEnable = false;
    bool _questAllCleared = false;
    engine::rx::Subject<std::vector<AgentEntity>> onDefenderEntitiesUpdateSubject;
};

}  // namespace Pellmora::World::TowerDefense::Domain
