/*
 * Looks up a battle's records by zone and stage and turns them into unit lists, reward answers and
 * reward grants. The constructor fixes the placed minions, the hero and the next-battle flag,
 * while the quest record is looked up again at each use. Missing records are logged or give empty
 * results, so callers should check IsValid first. The two grant methods keep no note of having
 * run: calling one twice adds its rewards twice.
 */
#include "boss/domain/BossBattleModel.h"

#include "data/OffsetID.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UnitStatus.h"
#include "data/UserResourceType.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "progression/RewardUtility.h"

namespace Pellmora::Boss::Domain {

namespace {

// The type is tested first, so the equip slot is asked for only when the id is an equip id.
bool IsSword(uint64_t id) {
    return OffsetID::GetType(id) == IdType::Equip && OffsetID::GetEquipSlotType(id) == EquipSlot::Sword;
}

bool IsMinion(uint64_t id) { return OffsetID::GetType(id) == IdType::Minion; }

// Taking the maximum figures means a unit enters the battle with full HP.
Status MaxStatusOf(const UnitStatus& unit) { return Status(unit.MaxAtk(), unit.MaxDef(), unit.MaxHp(), 0); }

}  // namespace

BossBattleModel::BossBattleModel(int32_t questZone, int32_t questStage)
    : masterManager(MasterManager::Instance()),
      minionSlot(SaveData::Team::PlaceMinionList()),
      questZone(questZone),
      questStage(questStage),
      _questAllCleared(SaveData::QuestAllCleared()) {
    // If either lookup fails heroId stays 0, which CreatePlayerEntities takes as having no hero.
    if (auto heroes = masterManager.HeroMaster()) {
        if (auto hero = heroes->GetDataById(OffsetID::HeroId)) {
            heroId = hero->id;
            heroRank = hero->rank;
        }
    }
    if (heroId == 0) engine::log::Error("BossBattleModel: the hero record 100001 is missing");
    if (auto battles = masterManager.BossBattleMaster()) bossBattleData = battles->GetBossBattleData(questZone, questStage);
    if (!bossBattleData) engine::log::Errorf("BossBattleModel: no boss battle for zone {} stage {}", questZone, questStage);
    // Construction carries on after these errors, leaving an object whose IsValid is false.
    if (!GetQuestData()) engine::log::Errorf("BossBattleModel: no quest for zone {} stage {}", questZone, questStage);
    // Worked out once, so progress saved during the battle does not change the answer.
    _nextBattleEnabled = CalcNextBattleEnabled();
}

std::vector<BattleAgentEntity> BossBattleModel::CreatePlayerEntities() const {
    std::vector<BattleAgentEntity> list;
    // The hero leads the side and stands first; without the hero there is no side to field.
    auto hero = heroId != 0 ? HeroStatus::Create() : nullptr;
    if (!hero) {
        engine::log::Error("BossBattleModel: the hero's status could not be made; no player side");
        return list;
    }
    list.emplace_back(heroId, MaxStatusOf(*hero), heroRank);
    // The index is kept because the status is looked up by place. With slots A, empty, B the list
    // becomes hero, A, B, and B's status is still read at place 2.
    for (size_t i = 0; i < minionSlot.size(); ++i) {
        const auto& slot = minionSlot[i];
        if (!slot || slot->IsEmpty()) continue;
        auto status = MinionStatus::CreateByPlaceIndex(static_cast<int32_t>(i));
        if (!status) {
            engine::log::Warningf("BossBattleModel: the minion at place {} ({}) has no status; it stays out", i, slot->id);
            continue;
        }
        list.emplace_back(slot->id, MaxStatusOf(*status), slot->rank);
    }
    return list;
}

std::vector<BattleAgentEntity> BossBattleModel::CreateEnemyEntities() const {
    std::vector<BattleAgentEntity> list;
    auto battles = masterManager.BossBattleMaster();
    auto data = battles ? battles->GetBossBattleData(questZone, questStage) : nullptr;
    auto bosses = masterManager.BossMaster();
    if (!data || !bosses) {
        engine::log::Errorf("BossBattleModel: no enemies for zone {} stage {}", questZone, questStage);
        return list;
    }
    // Reports whether a unit was added. The boss's result decides whether there is a side at all;
    // the minions' results are ignored. A record must match id, rank and level together.
    auto add = [&](const std::shared_ptr<MonsterEntity>& monster) {
        if (!monster) return false;
        auto boss = bosses->GetBossData(monster->id, monster->rank, monster->lv);
        if (!boss || !boss->status) {
            engine::log::Warningf("BossBattleModel: boss {} rank {} level {} is missing", monster->id, monster->rank, monster->lv);
            return false;
        }
        // The entity stores its own copy of the status, so changes made in battle do not reach the
        // master record.
        list.emplace_back(monster->id, *boss->status, 0);
        return true;
    };
    // The boss leads and stands first; a minion without its record stays out, but a battle
    // without its boss is none.
    if (!add(data->boss)) {
        engine::log::Errorf("BossBattleModel: zone {} stage {} has no boss to field; no enemy side", questZone, questStage);
        return list;
    }
    for (const auto& minion : data->minions) add(minion);
    return list;
}

std::shared_ptr<QuestData> BossBattleModel::GetQuestData() const {
    auto quests = masterManager.QuestMaster();
    return quests ? quests->GetData(questZone, questStage) : nullptr;
}

bool BossBattleModel::HasSwordReward() const { return SwordRewardData().first != 0; }

std::pair<uint64_t, int32_t> BossBattleModel::SwordRewardData() const {
    if (auto quest = GetQuestData()) {
        for (const auto& reward : quest->rewards) {
            // The second value is the quest's zone, not an amount from the reward. Only the first
            // sword counts here, though ApplySpecialQuestReward grants the whole list.
            if (IsSword(reward.id)) return {reward.id, questZone};
        }
    }
    return {0, 0};
}

bool BossBattleModel::HasMinionReward() const { return MinionRewardData().first != 0; }

std::pair<uint64_t, std::optional<std::string>> BossBattleModel::MinionRewardData() const {
    if (auto quest = GetQuestData()) {
        for (const auto& reward : quest->rewards) {
            if (!IsMinion(reward.id)) continue;
            std::optional<std::string> name;
            if (auto minions = masterManager.MinionMaster()) {
                if (auto record = minions->GetDataById(reward.id)) name = record->name;
            }
            // A minion without a record still returns its id, with no name, so HasMinionReward
            // stays true and callers must handle the empty name.
            return {reward.id, name};
        }
    }
    return {0, std::nullopt};
}

// A position without a quest record has no rewards and therefore yields true, so this is no test
// of whether the battle exists.
bool BossBattleModel::CalcNextBattleEnabled() const {
    if (_questAllCleared) return true;
    if (HasMinionReward()) return false;
    return !HasSwordReward();
}

void BossBattleModel::ApplyQuestReward() const {
    auto quest = GetQuestData();
    if (!quest) {
        engine::log::Errorf("BossBattleModel: no quest for zone {} stage {}; no reward granted", questZone, questStage);
        return;
    }
    // Only the fixed amounts are paid here; the reward list is granted separately below.
    RewardUtility::Add(UserResourceType::Coin, quest->coin);
    RewardUtility::Add(UserResourceType::CharacterExp, quest->characterExp);
    RewardUtility::Add(UserResourceType::EquipExp, quest->equipExp);
    RewardUtility::Add(UserResourceType::PlayerExp, quest->playerExp);
}

void BossBattleModel::ApplySpecialQuestReward() const {
    auto quest = GetQuestData();
    if (!quest) {
        engine::log::Errorf("BossBattleModel: no quest for zone {} stage {}; no reward granted", questZone, questStage);
        return;
    }
    for (const auto& reward : quest->rewards) RewardUtility::Add(reward);
}

std::string BossBattleModel::Dump() const {
    return engine::format::Format("BossBattleModel, QuestZone: {0}, QuestStage: {1}", questZone, questStage);
}

}  // namespace Pellmora::Boss::Domain
