#pragma once
// A unit's current figures: maximum hit points, attack and defence from its level row, plus
// attachments (the hero's equipment), scaled on reading by the rate of its rank. A snapshot:
// make a new one after a level-up or a change of equipment.
#include <cstdint>
#include <memory>
#include <string>

#include "data/AttachableValue.h"
#include "data/LvEntity.h"
#include "data/RankMaster.h"
#include "data/Status.h"

namespace Pellmora {

class UnitStatus : public AttachableValue {
public:
    UnitStatus(const StatusPtr& status, int32_t lv, uint64_t id, const std::string& ownId, int32_t initRank);
    ~UnitStatus() override = default;

    // Takes atk, def and hp of the status as the base values (speed is not kept). A null status
    // is logged and the values stay as they were.
    void SetStatus(const StatusPtr& status);
    void SetMaxHp(int64_t v) { _maxHp->Set(v); }
    void SetMaxAtk(int64_t v) { _maxAtk->Set(v); }
    void SetMaxDef(int64_t v) { _maxDef->Set(v); }
    // Attaches unless the value is null or its total is 0.
    void AttachMaxHp(const std::shared_ptr<AttachableValue>& value);
    void AttachMaxAtk(const std::shared_ptr<AttachableValue>& value);
    void AttachMaxDef(const std::shared_ptr<AttachableValue>& value);
    void ClearAttachStatus();

    // (base + attachments) * RankRate / PerRankRate, truncated.
    int64_t MaxHp() const { return Scaled(*_maxHp); }
    int64_t MaxAtk() const { return Scaled(*_maxAtk); }
    int64_t MaxDef() const { return Scaled(*_maxDef); }
    virtual int32_t PerRankRate() const { return 100; }
    int32_t RankRate() const;
    // Null when the unit's kind has no rank file or the row is missing.
    std::shared_ptr<const RankData> GetRankData() const;
    int32_t MaxLv() const;
    int32_t Lv() const { return LvEntity.lv; }
    // atk * 3.7 + hp * 0.5 + def * 1.4 in single precision, truncated.
    virtual uint64_t GetCalcTotalPower() const;
    void Dispose() override;

    SaveData::LvEntity LvEntity;

protected:
    int64_t Scaled(const AttachableValue& v) const;

    std::shared_ptr<AttachableValue> _maxHp;
    std::shared_ptr<AttachableValue> _maxAtk;
    std::shared_ptr<AttachableValue> _maxDef;
};

class EquipStatus : public UnitStatus {
public:
    EquipStatus(const StatusPtr& status, const SaveData::LvEntity& lvEntity);
    static std::shared_ptr<EquipStatus> CreateByEntity(const SaveData::LvEntityPtr& entity);
    static std::shared_ptr<EquipStatus> CreateByEquipSlotIndex(int32_t index);
    std::string Id;
};

class MinionStatus : public UnitStatus {
public:
    MinionStatus(const StatusPtr& status, const SaveData::LvEntity& lvEntity);
    static std::shared_ptr<MinionStatus> CreateByEntity(const SaveData::LvEntityPtr& entity);
    static std::shared_ptr<MinionStatus> CreateByPlaceIndex(int32_t index);
};

class HeroStatus : public UnitStatus {
public:
    explicit HeroStatus(const StatusPtr& status);
    // The hero at its saved level with its equipment attached; null (with an error line) when
    // the hero record or its level table is missing.
    static std::shared_ptr<HeroStatus> Create();
    void ReAttachEquipsStatus();
};

}  // namespace Pellmora
