/*
 * Builds the fighting figures of equipment, minions and the hero from table rows and the save's
 * team lists. A factory looks up the level row of an entity and returns null when it finds none;
 * the constructor then stores the row's attack, defence and hit points unscaled. The rank rate
 * enters when a getter runs, through a rank row chosen by the kind of the id. For the hero, the
 * finished figures of each equipped item are attached on top of its own base.
 */
#include "data/UnitStatus.h"

#include <stdexcept>

#include <fmt/format.h>

#include "data/LvEntityExtension.h"
#include "data/MasterManager.h"
#include "data/OffsetID.h"
#include "data/SaveData.h"
#include "engine/log/Log.h"

namespace Pellmora {

namespace {

// The entity in a slot of a team list; null outside the list or for an empty slot.
SaveData::LvEntityPtr EntityAt(const std::vector<SaveData::LvEntityPtr>& slots, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= slots.size()) return nullptr;
    return slots[static_cast<size_t>(index)];
}

}  // namespace

UnitStatus::UnitStatus(const StatusPtr& status, int32_t lv, uint64_t id, const std::string& ownId, int32_t initRank)
    : AttachableValue(0, "UnitStatus"),
      LvEntity(ownId, id, lv, initRank, 0),
      _maxHp(std::make_shared<AttachableValue>(0, "MaxHp")),
      _maxAtk(std::make_shared<AttachableValue>(0, "MaxAtk")),
      _maxDef(std::make_shared<AttachableValue>(0, "MaxDef")) {
    SetStatus(status);
}

void UnitStatus::SetStatus(const StatusPtr& status) {
    try {
        // The exception is caught below in this same function, so a null status never reaches the
        // caller. As the test precedes the first Set, a constructor given null leaves all three
        // figures at their initial 0.
        if (!status) throw std::invalid_argument("status is null");
        _maxAtk->Set(status->atk);
        _maxDef->Set(status->def);
        _maxHp->Set(status->hp);
    } catch (const std::exception& e) {
        engine::log::Warning(fmt::format("[{0}][{1}] Exception:{2}", "UnitStatus", "SetStatus", e.what()));
    }
}

namespace {
void AttachIfAny(AttachableValue& stat, const std::shared_ptr<AttachableValue>& value) {
    // The total is tested once, at the time of attaching: a value that is 0 now stays unattached
    // even if it grows later.
    if (value && value->Total() != 0) stat.Attach(value);
}
}  // namespace

void UnitStatus::AttachMaxHp(const std::shared_ptr<AttachableValue>& value) { AttachIfAny(*_maxHp, value); }
void UnitStatus::AttachMaxAtk(const std::shared_ptr<AttachableValue>& value) { AttachIfAny(*_maxAtk, value); }
void UnitStatus::AttachMaxDef(const std::shared_ptr<AttachableValue>& value) { AttachIfAny(*_maxDef, value); }

void UnitStatus::ClearAttachStatus() {
    _maxHp->Clear();
    _maxAtk->Clear();
    _maxDef->Clear();
}

int64_t UnitStatus::Scaled(const AttachableValue& v) const {
    // Multiplying first keeps the fraction of the rate: a total of 150 at rate 125 gives 18750 /
    // 100 = 187, whereas 125 / 100 in integers would drop the bonus.
    return v.Total() * RankRate() / PerRankRate();
}

std::shared_ptr<const RankData> UnitStatus::GetRankData() const {
    std::shared_ptr<const RankData> row;
    switch (OffsetID::GetType(LvEntity.id)) {
        case IdType::Hero: LvEntityExtension::TryGetHeroRankData(&LvEntity, row); break;
        case IdType::Minion: LvEntityExtension::TryGetMinionRankData(&LvEntity, row); break;
        case IdType::Equip: LvEntityExtension::TryGetEquipRankData(&LvEntity, row); break;
        case IdType::Boss: LvEntityExtension::TryGetBossRankData(&LvEntity, row); break;
        default: break;
    }
    return row;
}

int32_t UnitStatus::RankRate() const {
    auto row = GetRankData();
    // Without a rank row the rate equals the divisor, so Scaled returns the plain total.
    return row ? row->rate : PerRankRate();
}

int32_t UnitStatus::MaxLv() const {
    auto row = GetRankData();
    return row ? row->maxLv : 1;
}

uint64_t UnitStatus::GetCalcTotalPower() const {
    float p = static_cast<float>(MaxAtk()) * 3.7f + static_cast<float>(MaxHp()) * 0.5f;
    p = p + static_cast<float>(MaxDef()) * 1.4f;
    // Attack 100, hit points 1000 and defence 50 give 370 + 500 + 70 = 940. Negative sums are cut
    // to 0 because converting a negative float to an unsigned integer is undefined.
    return p <= 0.0f ? 0 : static_cast<uint64_t>(p);
}

void UnitStatus::Dispose() {
    _maxHp->Dispose();
    _maxAtk->Dispose();
    _maxDef->Dispose();
}

EquipStatus::EquipStatus(const StatusPtr& status, const SaveData::LvEntity& e)
    : UnitStatus(status, e.lv, e.id, e.ownId, e.rank) {}

std::shared_ptr<EquipStatus> EquipStatus::CreateByEntity(const SaveData::LvEntityPtr& entity) {
    StatusPtr row;
    if (!LvEntityExtension::TryGetEquipRank1Status(entity.get(), row)) return nullptr;
    return std::make_shared<EquipStatus>(row, *entity);
}

std::shared_ptr<EquipStatus> EquipStatus::CreateByEquipSlotIndex(int32_t index) {
    auto entity = EntityAt(SaveData::Team::EquipSlot(), index);
    return entity ? CreateByEntity(entity) : nullptr;
}

MinionStatus::MinionStatus(const StatusPtr& status, const SaveData::LvEntity& e)
    : UnitStatus(status, e.lv, e.id, e.ownId, e.rank) {}

std::shared_ptr<MinionStatus> MinionStatus::CreateByEntity(const SaveData::LvEntityPtr& entity) {
    StatusPtr row;
    if (!LvEntityExtension::TryGetMinionRank1Status(entity.get(), row)) return nullptr;
    return std::make_shared<MinionStatus>(row, *entity);
}

std::shared_ptr<MinionStatus> MinionStatus::CreateByPlaceIndex(int32_t index) {
    auto entity = EntityAt(SaveData::Team::PlaceMinionList(), index);
    return entity ? CreateByEntity(entity) : nullptr;
}

// The hero has no saved entity of its own here: only its level comes from the save, while the id,
// own id and rank 1 are fixed.
HeroStatus::HeroStatus(const StatusPtr& status)
    : UnitStatus(status, SaveData::Team::HeroLv(), OffsetID::HeroId, "hero_default_own_id", 1) {}

std::shared_ptr<HeroStatus> HeroStatus::Create() {
    auto heroes = MasterManager::Instance().HeroMaster();
    auto hero = heroes ? heroes->GetDataById(OffsetID::HeroId) : nullptr;
    auto row = hero ? hero->GetRank1StatusByLv(SaveData::Team::HeroLv()) : nullptr;
    if (!row) {
        engine::log::Error("[HeroStatus] the hero record 100001 or its level table is missing");
        return nullptr;
    }
    auto status = std::make_shared<HeroStatus>(row);
    status->ReAttachEquipsStatus();
    return status;
}

void HeroStatus::ReAttachEquipsStatus() {
    // Must come before the loop, otherwise a second call would count the same equipment twice.
    ClearAttachStatus();
    const auto count = static_cast<int32_t>(SaveData::Team::EquipSlot().size());
    for (int32_t i = 0; i < count; ++i) {
        auto item = EquipStatus::CreateByEquipSlotIndex(i);
        if (!item) continue;
        // The item's getter has already applied the item's own rank rate, and the hero's rate
        // later scales the sum. An item with base 40 at rate 150 adds 60 to the hero's base.
        AttachMaxAtk(std::make_shared<AttachableValue>(item->MaxAtk(), "AttachEquipMaxAtk"));
        AttachMaxDef(std::make_shared<AttachableValue>(item->MaxDef(), "AttachEquipMaxDef"));
        AttachMaxHp(std::make_shared<AttachableValue>(item->MaxHp(), "AttachEquipMaxHp"));
    }
}

}  // namespace Pellmora
