#pragma once
// The single owner of every master table. Filled once by LoadMasters during the splash and
// read-only afterwards. Tables and records are shared, so a reload never pulls a record out from
// under whoever still holds it.
#include <cstdint>
#include <memory>
#include <string>

#include "data/BattleMasters.h"
#include "data/EquipMaster.h"
#include "data/HeroMaster.h"
#include "data/MasterDictionary.h"
#include "data/MergeMaster.h"
#include "data/MinionMaster.h"
#include "data/ProgressionMasters.h"

namespace Pellmora {

class MasterManager {
public:
    static MasterManager& Instance();

    // Loads every table, growth files first; failures are logged and the rest still loads.
    // A second call reloads everything and replaces the tables.
    void LoadMasters();
    // Drops every table and file (tests and the data check start from nothing).
    void Clear();

    std::shared_ptr<Pellmora::HeroMaster> HeroMaster() const { return _heroMaster; }
    std::shared_ptr<Pellmora::EquipMaster> EquipMaster() const { return _equipMaster; }
    std::shared_ptr<Pellmora::MinionMaster> MinionMaster() const { return _minionMaster; }
    std::shared_ptr<Pellmora::MergeMaster> MergeMaster() const { return _mergeMaster; }
    std::shared_ptr<Pellmora::ResourceMaster> ResourceMaster() const { return _resourceMaster; }
    std::shared_ptr<Pellmora::PlayerLvMaster> PlayerLvMaster() const { return _playerLvMaster; }
    std::shared_ptr<Pellmora::OfflineEarningMaster> OfflineEarningMaster() const { return _offlineEarningMaster; }
    std::shared_ptr<Pellmora::TutorialMaster> TutorialMaster() const { return _tutorialMaster; }
    std::shared_ptr<Pellmora::GachaMaster> GachaMaster() const { return _gachaMaster; }
    std::shared_ptr<Pellmora::AchievementMaster> AchievementMaster() const { return _achievementMaster; }
    std::shared_ptr<Pellmora::AchievementRewardMaster> AchievementRewardMaster() const { return _achievementRewardMaster; }
    std::shared_ptr<Pellmora::QuestMaster> QuestMaster() const { return _questMaster; }
    std::shared_ptr<Pellmora::BossMaster> BossMaster() const { return _bossMaster; }
    std::shared_ptr<Pellmora::BossBattleMaster> BossBattleMaster() const { return _bossBattleMaster; }
    std::shared_ptr<Pellmora::WaveMaster> WaveMaster() const { return _waveMaster; }

    const Pellmora::GrowUpMasters& GrowUpMasters() const { return _growUpMasters; }
    const Pellmora::CostMasters& CostMasters() const { return _costMasters; }
    const Pellmora::RankMasters& RankMasters() const { return _rankMasters; }

    // Files by file name ("cost_hero"); false with a null master when there is none.
    bool TryGetGrowUpMaster(const std::string& id, std::shared_ptr<const GrowUpMaster>& master) const;
    bool TryGetRankMaster(const std::string& id, std::shared_ptr<const RankMaster>& master) const;
    bool TryGetCostMaster(const std::string& id, std::shared_ptr<const CostMaster>& master) const;
    // The files named by hero 100001, or by a minion or equipment record.
    bool TryGetHeroRankMaster(std::shared_ptr<const RankMaster>& master) const;
    bool TryGetHeroCostMaster(std::shared_ptr<const CostMaster>& master) const;
    bool TryGetMinionCostMaster(uint64_t minionId, std::shared_ptr<const CostMaster>& master) const;
    bool TryGetEquipCostMaster(uint64_t equipId, std::shared_ptr<const CostMaster>& master) const;

    bool LoadGrowUpMasters() { return _growUpMasters.Load(); }
    bool LoadCostMasters() { return _costMasters.Load(); }
    bool LoadRankMasters() { return _rankMasters.Load(); }

    bool LoadResourceMasters();
    bool LoadHeroMasters();
    bool LoadEquipMasters();
    bool LoadMinionMasters();
    bool LoadTutorialMasters();
    bool LoadOfflineEarningMasters();
    bool LoadQuestMasters();
    bool LoadBossMasters();
    bool LoadBossBattleMasters();
    bool LoadPlayerLvMasters();
    bool LoadMergeMasters();
    bool LoadGachaMasters();
    bool LoadAchievementMasters();
    bool LoadAchievementRewardMasters();
    bool LoadWaveMasters();

private:
    MasterManager() = default;

    Pellmora::RankMasters _rankMasters;
    Pellmora::GrowUpMasters _growUpMasters;
    Pellmora::CostMasters _costMasters;

    std::shared_ptr<Pellmora::HeroMaster> _heroMaster;
    std::shared_ptr<Pellmora::EquipMaster> _equipMaster;
    std::shared_ptr<Pellmora::MinionMaster> _minionMaster;
    std::shared_ptr<Pellmora::MergeMaster> _mergeMaster;
    std::shared_ptr<Pellmora::ResourceMaster> _resourceMaster;
    std::shared_ptr<Pellmora::PlayerLvMaster> _playerLvMaster;
    std::shared_ptr<Pellmora::OfflineEarningMaster> _offlineEarningMaster;
    std::shared_ptr<Pellmora::TutorialMaster> _tutorialMaster;
    std::shared_ptr<Pellmora::GachaMaster> _gachaMaster;
    std::shared_ptr<Pellmora::AchievementMaster> _achievementMaster;
    std::shared_ptr<Pellmora::AchievementRewardMaster> _achievementRewardMaster;
    std::shared_ptr<Pellmora::QuestMaster> _questMaster;
    std::shared_ptr<Pellmora::BossMaster> _bossMaster;
    std::shared_ptr<Pellmora::BossBattleMaster> _bossBattleMaster;
    std::shared_ptr<Pellmora::WaveMaster> _waveMaster;
};

}  // namespace Pellmora
