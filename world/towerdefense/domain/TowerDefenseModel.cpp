/*
 * Holds the battle position in memory and in the save, and uses it to look up the attackers,
 * rewards and progress shown for a wave. Defenders come from the saved team instead, with the
 * bonus flag worked into their figures when the list is built, so a changed flag shows after the
 * next UpdateDefenderEntities. Reward and best-score calls read the current position, so they must
 * run before IncrementProgress or a rollback moves it. Master tables are fetched on each call and
 * checked for null.
 */
#include "world/towerdefense/domain/TowerDefenseModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/LvEntityExtension.h"
#include "data/OffsetID.h"
#include "data/SaveData.h"
#include "data/SaveDataRepair.h"
#include "data/TutorialId.h"
#include "data/UnitStatus.h"
#include "data/UserResourceType.h"
#include "engine/log/Log.h"
#include "progression/EmeraldUtility.h"
#include "progression/RewardUtility.h"
#include "shell/AdManager.h"
#include "world/towerdefense/domain/StatusExtension.h"
#include "world/towerdefense/domain/WaveEntityExtensions.h"

namespace Pellmora::World::TowerDefense::Domain {

namespace {

constexpr int32_t QuestFreeEmerald = 30;
constexpr uint64_t TutorialBossId = 500011;
constexpr uint64_t TutorialWaveId = 1190000;

// Both tests must pass, so a reward that is not equipment never counts as a sword, whatever its
// slot reads as.
bool IsSwordId(uint64_t id) {
    return OffsetID::GetType(id) == IdType::Equip && OffsetID::GetEquipSlotType(id) == EquipSlot::Sword;
}

// The Status constructor takes attack and defence before hit points, unlike this function's own
// order. With the bonus, 101 hit points become 151, since 151.5 is truncated.
Status DefenderStatus(int64_t hp, int64_t atk, int64_t def, bool bonus) {
    Status s(atk, def, hp, 0);
    if (bonus) s = *Infrastructure::StatusExtension::ApplyBonusFactor(s);
    return s;
}

}  // namespace

// The defender list stays empty until UpdateDefenderEntities, and the position is the default 1-30
// until RestoreZone or SetProgress replaces it.
TowerDefenseModel::TowerDefenseModel() : masterManager(MasterManager::Instance()) {
    defenderEntities.reserve(DefenderCount);
}

// ---- position

void TowerDefenseModel::RestoreZone() {
    Progress at(SaveData::QuestZone(), SaveData::QuestStage());
    // The save is mended at start-up; a position the tables still lack here (a scene started
    // without the start-up hooks) goes back to the best position reached, as the mend does, not
    // to the nearest wave of a zone the team never reached.
    if (!SaveData::Repair::IsPosition(at)) {
        const Progress fixed = SaveData::Repair::BestValidPosition();
        engine::log::Warningf("TowerDefenseModel: the saved position {0}-{1} is not in the wave table; playing {2}-{3}",
                              at.Zone, at.Wave, fixed.Zone, fixed.Wave);
        at = fixed;
    }
    // Going through SetProgress also writes a replaced position back, so the save and the model
    // agree from here on.
    SetProgress(at.Zone, at.Wave);
}

// Memory and both save fields change together. The values are not checked against the wave table
// here; RestoreZone does that before it calls.
void TowerDefenseModel::SetProgress(int32_t zone, int32_t wave) {
    _current = Progress(zone, wave);
    SaveData::SetQuestZone(zone);
    SaveData::SetQuestStage(wave);
}

void TowerDefenseModel::SetProgressWave(int32_t wave) {
    _current.Wave = wave;
    SaveData::SetQuestStage(wave);
}

// With 30 waves in zone 1 and a zone 2 in the table, 1-29 moves to 1-30, and 1-30 to 2-1. Without
// a wave table both checks are false, so the position becomes 1-1.
void TowerDefenseModel::IncrementProgress() {
    if (HasNextWaveOfZone()) {
        SetProgressWave(_current.Wave + 1);
    } else if (HasNextZone()) {
        SetProgress(_current.Zone + 1, 1);
    } else {
        SetProgress(1, 1);
    }
}

void TowerDefenseModel::RollBackFirst() { SetProgressWave(1); }

void TowerDefenseModel::RollBackLittle() { SetProgressWave(PreviousWaveForRetry()); }

// Falls back to the last multiple of ten below the current wave, or to wave 1 within the first
// ten: 7 and 10 give 1, 23 gives 20, and 30 gives 20 rather than itself.
int32_t TowerDefenseModel::PreviousWaveForRetry() const {
    const int32_t w = _current.Wave;
    if (w <= 10) return 1;
    if (w % 10 != 0) return w - w % 10;
    return w - 10;
}

bool TowerDefenseModel::HasNextWaveOfZone() const {
    auto waves = masterManager.WaveMaster();
    return waves && _current.Wave < waves->MaxWaveOfZone(_current.Zone);
}

bool TowerDefenseModel::HasNextZone() const {
    auto waves = masterManager.WaveMaster();
    return waves && _current.Zone < waves->MaxZone();
}

float TowerDefenseModel::WaveProgress() const {
    auto waves = masterManager.WaveMaster();
    const int32_t max = waves ? waves->MaxWaveOfZone(_current.Zone) : 0;
    // A zone the tables do not know has no length; show it as not started rather than divide by 0.
    if (max <= 0) return 0.0f;
    // The wave being played counts as done: wave 15 of 30 gives 0.5, and the last wave reads 1.0
    // while it is still being fought.
    return static_cast<float>(_current.Wave) / static_cast<float>(max);
}

// A position equal to the stored mark counts as rewarded, so a repeat clear of the furthest
// rewarded wave is not a first clear.
bool TowerDefenseModel::IsRewardedStage() const { return _current <= SaveData::MaxRewardedProgress(); }

void TowerDefenseModel::UpdateRewardedStage() { SaveData::SetMaxRewardedProgress(_current); }

// Strictly better only: reaching the stored best again is no new best.
bool TowerDefenseModel::IsBestScore() const { return SaveData::BestProgress() < _current; }

void TowerDefenseModel::UpdateBestProgress() {
    if (IsBestScore()) SaveData::SetBestProgress(_current);
}

// ---- rewards

std::shared_ptr<QuestData> TowerDefenseModel::GetQuestData() const {
    auto quests = masterManager.QuestMaster();
    return quests ? quests->GetData(_current.Zone, _current.Wave) : nullptr;
}

// Nothing here checks whether the reward was already given, so each call grants it again. The
// caller has to ask IsRewardedStage first and call UpdateRewardedStage afterwards.
void TowerDefenseModel::ApplyQuestReward() {
    auto q = GetQuestData();
    if (!q) {
        engine::log::Errorf("TowerDefenseModel: no quest row for {0}; the first-clear reward is not granted",
                            _current.ToString());
        return;
    }
    RewardUtility::Add(UserResourceType::Coin, q->coin);
    RewardUtility::Add(UserResourceType::CharacterExp, q->characterExp);
    RewardUtility::Add(UserResourceType::EquipExp, q->equipExp);
    RewardUtility::Add(UserResourceType::PlayerExp, q->playerExp);
    RewardUtility::Add(UserResourceType::FreeEmerald, QuestFreeEmerald);
    for (const auto& reward : q->rewards) RewardUtility::Add(reward);
}

void TowerDefenseModel::ApplyEveryReward() {
    auto q = GetQuestData();
    if (!q) {
        engine::log::Errorf("TowerDefenseModel: no quest row for {0}; the every-clear coins are not granted",
                            _current.ToString());
        return;
    }
    RewardUtility::Add(UserResourceType::Coin, q->coinEvery);
}

// QuestAllCleared returns the value cached here, so it stays false until the first call and does
// not follow later changes in the save by itself.
void TowerDefenseModel::UpdateQuestClearStatus() { _questAllCleared = SaveData::QuestAllCleared(); }

bool TowerDefenseModel::HasSwordReward() const { return SwordRewardData().first != 0; }

std::pair<uint64_t, int32_t> TowerDefenseModel::SwordRewardData() const {
    auto q = GetQuestData();
    if (!q) {
        engine::log::Errorf("TowerDefenseModel: no quest row for {0}; no sword reward", _current.ToString());
        return {0, 0};
    }
    for (const auto& reward : q->rewards) {
        // The second value is the zone being played, not something read from the reward.
        if (IsSwordId(reward.id)) return {reward.id, _current.Zone};
    }
    return {0, 0};
}

// ---- waves

std::vector<WaveEntity> TowerDefenseModel::GetWaveData() const {
    auto waves = masterManager.WaveMaster();
    auto bosses = masterManager.BossMaster();
    if (!waves || !bosses) throw WaveDataError("the wave or boss table is not loaded");
    std::vector<WaveEntity> list;
    for (const auto& row : waves->GetWaveDataList(_current.Zone, _current.Wave)) {
        // A null row fails the whole wave instead of being skipped, so a battle never starts with
        // part of its attackers.
        if (!row) throw WaveDataError(fmt::format("no wave rows for {0}", _current.ToString()));
        // Ordinary attackers are looked up here too, not just rows marked as bosses; id, rank and
        // level together pick the record.
        auto boss = bosses->GetBossData(row->bossId, row->rank, row->lv);
        if (!boss) {
            throw WaveDataError(fmt::format("wave row {0} names boss {1} (rank {2}, level {3}), which the boss table "
                                            "lacks",
                                            row->id, row->bossId, row->rank, row->lv));
        }
        list.push_back(Infrastructure::WaveEntityExtensions::ToWaveEntity(*row, boss->status));
    }
    // An empty wave would give the battle nothing to spawn, so it is reported as missing data.
    if (list.empty()) throw WaveDataError(fmt::format("no wave rows for {0}", _current.ToString()));
    return list;
}

// Only WaveDataError is caught; other exceptions still reach the caller. The list is assigned
// after GetWaveData succeeds, so a failure midway leaves no partial wave in it.
bool TowerDefenseModel::TryGetWaveData(std::vector<WaveEntity>& out) const {
    out.clear();
    try {
        out = GetWaveData();
        return true;
    } catch (const WaveDataError& e) {
        engine::log::Errorf("TowerDefenseModel: {0}", e.what());
        return false;
    }
}

// The wave is always labelled 1-1, whatever the current position. Like GetWaveData this throws
// WaveDataError when the boss record is missing, so callers must be ready for it.
std::vector<WaveEntity> TowerDefenseModel::GetTutorialWaveData() const {
    const int n = SaveData::Tutorial::IsNext(TutorialId::TdWorldLetsDefeat3Enemies) ? 3 : 1;
    auto bosses = masterManager.BossMaster();
    auto boss = bosses ? bosses->GetBossData(TutorialBossId, 1, 1) : nullptr;
    if (!boss) throw WaveDataError(fmt::format("the tutorial attacker {0} is missing from the boss table", TutorialBossId));
    std::vector<WaveEntity> list;
    list.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        WaveEntity e;
        e.Id = TutorialWaveId;
        e.Zone = 1;
        e.Wave = 1;
        e.IsBoss = false;
        e.Sequence = i + 1;
        // Three attackers get delays of 0, 10 and 20 ticks, so they arrive one after another.
        e.Delay = 10 * i;
        e.Level = 1;
        e.Rank = 1;
        e.SpawnPosType = SpawnPosType::Alternate;
        e.Status = boss->status;
        e.BossId = boss->id;
        list.push_back(std::move(e));
    }
    return list;
}

// ---- defenders

void TowerDefenseModel::UpdateDefenderEntities() {
    // The stored list is replaced before subscribers are told, so one that reads DefenderEntities
    // during the notification sees the new team.
    defenderEntities = CreateAgentEntities();
    onDefenderEntitiesUpdateSubject.OnNext(defenderEntities);
}

std::vector<AgentEntity> TowerDefenseModel::CreateAgentEntities() const {
    std::vector<AgentEntity> list;
    list.reserve(DefenderCount);
    const auto& places = SaveData::Team::PlaceMinionList();
    for (size_t i = 0; i < places.size() && i < static_cast<size_t>(SaveData::Team::PlaceCount); ++i) {
        const auto& m = places[i];
        if (!m || m->IsEmpty()) {
            // Empty places still get a record, because a defender's position in the list tells
            // which place it stands on.
            list.emplace_back();
            continue;
        }
        std::shared_ptr<MinionData> data;
        auto status = MinionStatus::CreateByPlaceIndex(static_cast<int32_t>(i));
        if (!LvEntityExtension::TryGetMinionData(m.get(), data) || !data || !status) {
            // A minion the tables no longer know stays off the field instead of fighting with no figures.
            engine::log::Warningf("TowerDefenseModel: minion {0} on place {1} has no master record; the place stays empty",
                                  m->id, i);
            list.emplace_back();
            continue;
        }
        list.emplace_back(m->id, DefenderStatus(status->MaxHp(), status->MaxAtk(), status->MaxDef(), _isAttackBonusEnable),
                          data->attackRange);
    }
    // The save always pads the places to eight; keep the layout even if it did not.
    while (list.size() < static_cast<size_t>(SaveData::Team::PlaceCount)) list.emplace_back();
    // Inserted last, once all eight places are filled: places 0 to 6 keep their index, the hero
    // takes 7, and place 7 shifts to 8. Inserting sooner would upset the place numbering.
    list.insert(list.begin() + HeroDefenderIndex, CreateHeroAgentEntity());
    return list;
}

AgentEntity TowerDefenseModel::CreateHeroAgentEntity() const {
    auto h = HeroStatus::Create();
    if (!h) {
        engine::log::Error("TowerDefenseModel: the hero's status is missing; the hero stays off the field");
        // The empty record still fills the hero's slot, so the minion behind it keeps index 8.
        return AgentEntity();
    }
    return AgentEntity(h->LvEntity.id, DefenderStatus(h->MaxHp(), h->MaxAtk(), h->MaxDef(), _isAttackBonusEnable),
                       AttackRange::Close);
}

void TowerDefenseModel::UpdateHeroEntities() {
    heroEntity = CreateHeroAgentEntity();
    onDefenderEntitiesUpdateSubject.OnNext(defenderEntities);
}

// ---- team

SaveData::LvEntityPtr TowerDefenseModel::HeroEntity() const {
    auto h = HeroStatus::Create();
    if (!h) return nullptr;
    // Each call makes a new copy, so compare heroes by id, not by pointer.
    return std::make_shared<SaveData::LvEntity>(h->LvEntity);
}

const std::vector<SaveData::LvEntityPtr>& TowerDefenseModel::PlaceMinions() const {
    return SaveData::Team::PlaceMinionList();
}

bool TowerDefenseModel::HasMinionAndPlaceToSet() const { return SaveData::Team::HasMinionAndPlaceToSet(); }

bool TowerDefenseModel::IsPlacedIndex(int32_t index) const { return SaveData::Team::IsPlacedIndex(index); }

// Valid means not standing on any place yet; a minion already placed has to go through
// RelocateMinion.
bool TowerDefenseModel::ValidateMinion(const SaveData::LvEntityPtr& entity) const {
    return !SaveData::Team::IsPlacedMinion(entity);
}

bool TowerDefenseModel::SetPlaceMinion(int32_t index, const SaveData::LvEntityPtr& entity) {
    return SaveData::Team::SetPlaceMinion(index, entity);
}

bool TowerDefenseModel::SetEmptyPlaceMinion(int32_t index) { return SaveData::Team::SetEmptyPlaceMinion(index); }

bool TowerDefenseModel::RelocateMinion(int32_t index, const SaveData::LvEntityPtr& entity) {
    // A null minion would quietly empty the place instead of moving anyone.
    if (!entity || index < 0 || index >= SaveData::Team::PlaceCount) return false;
    if (SaveData::Team::IsPlacedMinion(entity)) {
        // The old place must be looked up before it is emptied. Moving from place 2 to 5 clears 2
        // and then fills 5, so the minion never stands on both; one not yet placed skips this
        // step.
        const int32_t old = SaveData::Team::GetPlaceIndex(entity);
        if (old >= 0) SaveData::Team::SetEmptyPlaceMinion(old);
    }
    return SaveData::Team::SetPlaceMinion(index, entity);
}

// ---- retry

bool TowerDefenseModel::RetryAdReady() const { return AdManager::IsRewardedAdReady(); }

void TowerDefenseModel::ShowRewardedAd(std::function<void(bool)> callback) {
    AdManager::ShowRewardedAd(RewardPlacement, std::move(callback));
}

// Exactly ten emeralds are enough.
bool TowerDefenseModel::HasEmeraldToRetry() const { return EmeraldUtility::Emerald() >= EmeraldCountForRetry; }

bool TowerDefenseModel::ConsumeEmeraldToRetry() { return EmeraldUtility::Consume(EmeraldCountForRetry); }

}  // namespace Pellmora::World::TowerDefense::Domain
