#pragma once
// The team in the save file: hero level, the hero's six equipment slots, the eight defender
// places and the owned minions and equipment. Each list is read from the save once, on first
// use, and written back into the cached file on every change.
#include <cstdint>
#include <string>
#include <vector>

#include "data/LvEntity.h"

namespace Pellmora::SaveData {

class GroupEntities {
public:
    virtual ~GroupEntities() = default;

    virtual int32_t CapacitySize() const = 0;          // room of a new list, not a limit
    virtual int32_t PreAllocationListSize() const { return 0; }  // slots the list is padded to
    virtual bool IsRemovable() const { return false; }  // remove deletes, or only empties the slot
    virtual std::string SaveKey() const = 0;
    virtual std::string RoleNameForLog() const = 0;

    const std::vector<LvEntityPtr>& GetReadOnlyList();
    // Replaces the first filled slot with the entity's own id; false when there is none.
    virtual bool Set(const LvEntityPtr& entity);
    // Puts the entity at a slot; a null entity empties it. False outside the list.
    virtual bool Set(int32_t index, const LvEntityPtr& entity);
    bool SetEmpty(int32_t index);
    virtual void SetOrAdd(const LvEntityPtr& entity);
    // Appends unless an entry already has the entity's own id (an empty slot counts as one
    // without own id).
    void Add(const LvEntityPtr& entity);
    void AddRange(const std::vector<LvEntityPtr>* entities);
    bool SetEmptyAll();
    void Remove(const LvEntityPtr& entity);
    virtual void DoSave();
    virtual void Clear();
    // Forgets the loaded list, so the next use reads the save again (tests).
    void Unload() { loaded = false; entitiesList.clear(); }

protected:
    void TryInitializeIfNotDone();
    // Longest list kept from the save; a fixed-slot list keeps its slot count.
    size_t MaxStoredEntries() const;

    std::vector<LvEntityPtr> entitiesList;
    bool loaded = false;
};

class EquipSlotLvEntities final : public GroupEntities {
public:
    int32_t CapacitySize() const override { return 6; }
    int32_t PreAllocationListSize() const override { return 6; }
    std::string SaveKey() const override { return "EquipSlotKey"; }
    std::string RoleNameForLog() const override { return "装備スロット"; }
};

class PlaceMinions final : public GroupEntities {
public:
    int32_t CapacitySize() const override { return 8; }
    int32_t PreAllocationListSize() const override { return 8; }
    std::string SaveKey() const override { return "MinionSlot"; }
    std::string RoleNameForLog() const override { return "ミニオンスロット"; }
};

class PossessionEquipLvEntities final : public GroupEntities {
public:
    int32_t CapacitySize() const override { return 128; }
    bool IsRemovable() const override { return true; }
    std::string SaveKey() const override { return "PossessionEquips"; }
    std::string RoleNameForLog() const override { return "所持装備"; }
};

class PossessionMinionLvEntities final : public GroupEntities {
public:
    int32_t CapacitySize() const override { return 128; }
    bool IsRemovable() const override { return true; }
    std::string SaveKey() const override { return "PossessionMinions"; }
    std::string RoleNameForLog() const override { return "所持ミニオン"; }
};

namespace Team {

inline constexpr const char* HeroLvKey = "HeroLv";
inline constexpr int32_t EquipSlotCount = 6;
inline constexpr int32_t PlaceCount = 8;

EquipSlotLvEntities& EquipSlots();
PlaceMinions& PlaceMinionsStore();
PossessionEquipLvEntities& PossessionEquips();
PossessionMinionLvEntities& PossessionMinions();

int32_t HeroLv();
void SetHeroLv(int32_t lv);  // not clamped

const std::vector<LvEntityPtr>& EquipSlot();
bool SetEquipSlot(const LvEntityPtr& entity);
bool SetEquipSlot(int32_t index, const LvEntityPtr& entity);
bool RemoveEquipSlot(int32_t index);
bool HasEquipSlot(const std::string& ownId);
void SaveEquipSlot();

const std::vector<LvEntityPtr>& PlaceMinionList();
int32_t AddPlaceMinion(const LvEntityPtr& entity);
bool SetPlaceMinion(const LvEntityPtr& entity);
bool SetPlaceMinion(int32_t index, const LvEntityPtr& entity);
bool SetEmptyPlaceMinion(int32_t index);
bool SetEmptyAllPlacesMinion();
int32_t GetPlaceIndex(const LvEntityPtr& entity);
// False (and null) for an index outside the places.
bool IsPlacedIndex(int32_t index);
LvEntityPtr GetMinionAtIndex(int32_t index);
bool IsPlacedMinion(const std::string& ownId);
bool IsPlacedMinion(const LvEntityPtr& entity);
bool IsPlacedMinionKind(uint64_t id);
bool IsEmptyPlaceMinion(int32_t index);
bool HasMinionAndPlaceToSet();
void SavePlaceMinion();

const std::vector<LvEntityPtr>& PossessionMinionList();
const std::vector<LvEntityPtr>& PossessionEquipList();
void AddPossessionMinion(const LvEntityPtr& entity);
void AddPossessionEquip(const LvEntityPtr& entity);
void AddPossessionMinions(const std::vector<LvEntityPtr>& entities);
void AddPossessionEquips(const std::vector<LvEntityPtr>& entities);
bool SetPossessionMinion(const LvEntityPtr& entity);
bool SetPossessionEquip(const LvEntityPtr& entity);
void RemovePossessionMinion(const LvEntityPtr& entity);
void RemovePossessionEquip(const LvEntityPtr& entity);
void SavePossessionMinionList();
void SavePossessionEquipList();
void DebugClearPossessionMinionList();
void DebugClearPossessionEquipList();

// Forgets the loaded lists, so that the next use reads them from the save again (after the
// save's lists were mended, or another store was put in place).
void Unload();
void ResetForTests();

}  // namespace Team
}  // namespace Pellmora::SaveData
