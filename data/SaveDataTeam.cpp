/*
 * Keeps lists of units in memory in step with the cached save: a list is filled on its first use,
 * answered from memory afterwards, and written back whole through DoSave when an entry is set,
 * added or removed. GroupEntities does the list work, while its subclasses choose save key,
 * padding and removal style. The Team functions forward to one shared instance per subclass.
 * Entries are matched by own id, and a null entry is an empty slot. The hero level bypasses the
 * lists and goes straight to the store.
 */
#include "data/SaveDataTeam.h"

#include <algorithm>

#include "data/SaveData.h"

namespace Pellmora::SaveData {

namespace {
bool SameOwn(const LvEntityPtr& slot, const std::string& ownId) {
    // An empty slot counts as an entry without own id.
    return slot ? slot->ownId == ownId : ownId.empty();
}
}  // namespace

// Padded lists are read up to their slot count (6 for equipment, 8 for places); a list without
// padding has only the general MaxStoredListSize limit.
size_t GroupEntities::MaxStoredEntries() const {
    return PreAllocationListSize() > 0 ? static_cast<size_t>(PreAllocationListSize()) : MaxStoredListSize;
}

void GroupEntities::TryInitializeIfNotDone() {
    // Has to run before the loaded test: if it resets that flag, the list is read again within
    // this same call.
    Detail::ForgetCachesIfStoreChanged();
    if (loaded) return;
    loaded = true;
    auto stored = Detail::GetEntityList(SaveKey(), MaxStoredEntries(), PreAllocationListSize() > 0);
    if (stored) {
        entitiesList = std::move(*stored);
    } else {
        // With nothing stored the list starts empty, with room reserved only. Either way the loop
        // below pads a fixed-slot list with nulls: four stored equipment entries become six slots,
        // the last two empty.
        entitiesList.clear();
        entitiesList.reserve(static_cast<size_t>(CapacitySize()));
    }
    while (entitiesList.size() < static_cast<size_t>(PreAllocationListSize())) entitiesList.push_back(nullptr);
}

// Gives the live list, not a copy. An Add or Remove can invalidate iterators into it, so don't
// change the list while looping over it.
const std::vector<LvEntityPtr>& GroupEntities::GetReadOnlyList() {
    TryInitializeIfNotDone();
    return entitiesList;
}

// A null entity changes nothing here, whereas the overload with an index takes null as a request
// to empty the slot. Only filled slots are compared, so an entity never lands in an empty one.
bool GroupEntities::Set(const LvEntityPtr& entity) {
    TryInitializeIfNotDone();
    if (!entity) return false;
    for (auto& slot : entitiesList) {
        if (slot && slot->ownId == entity->ownId) {
            slot = entity;
            DoSave();
            return true;
        }
    }
    return false;
}

bool GroupEntities::Set(int32_t index, const LvEntityPtr& entity) {
    TryInitializeIfNotDone();
    if (!entity) return SetEmpty(index);
    // The negative test comes first because the cast to size_t would turn -1 into a huge number.
    // Other slots are not searched for the same own id.
    if (index < 0 || static_cast<size_t>(index) >= entitiesList.size()) return false;
    entitiesList[static_cast<size_t>(index)] = entity;
    DoSave();
    return true;
}

bool GroupEntities::SetEmpty(int32_t index) {
    TryInitializeIfNotDone();
    if (index < 0 || static_cast<size_t>(index) >= entitiesList.size()) return false;
    entitiesList[static_cast<size_t>(index)] = nullptr;
    DoSave();
    return true;
}

void GroupEntities::SetOrAdd(const LvEntityPtr& entity) {
    if (!Set(entity)) Add(entity);
}

// An entry that already has the own id stays as it is and nothing is saved; use SetOrAdd to have
// it replaced.
void GroupEntities::Add(const LvEntityPtr& entity) {
    TryInitializeIfNotDone();
    if (!entity) return;
    for (const auto& slot : entitiesList) {
        if (SameOwn(slot, entity->ownId)) return;
    }
    entitiesList.push_back(entity);
    DoSave();
}

// Goes through Add one by one, so when two entities in the range share an own id, the first is
// kept.
void GroupEntities::AddRange(const std::vector<LvEntityPtr>* entities) {
    if (!entities) return;
    for (const auto& e : *entities) Add(e);
}

bool GroupEntities::SetEmptyAll() {
    TryInitializeIfNotDone();
    bool all = true;
    // SetEmpty stands left of && so that it runs for every slot, even after a failure. The list
    // keeps its length, and an empty list gives true.
    for (size_t i = 0; i < entitiesList.size(); ++i) all = SetEmpty(static_cast<int32_t>(i)) && all;
    return all;
}

void GroupEntities::Remove(const LvEntityPtr& entity) {
    TryInitializeIfNotDone();
    if (!entity) return;
    auto it = std::find_if(entitiesList.begin(), entitiesList.end(),
                           [&](const LvEntityPtr& slot) { return SameOwn(slot, entity->ownId); });
    if (it == entitiesList.end()) return;
    // Erasing moves later entries down by one. Fixed-slot lists null the entry instead, because
    // the index is the place: emptying place 2 leaves the unit at place 5 where it was.
    if (IsRemovable()) {
        entitiesList.erase(it);
    } else {
        *it = nullptr;
    }
    DoSave();
}

void GroupEntities::DoSave() {
    Detail::SetEntityList(SaveKey(), entitiesList);
    // Owned and placed units are what a kill must never take back (a draw, a merge, a level-up).
    SaveAtEndOfFrame();
}

void GroupEntities::Clear() {
    TryInitializeIfNotDone();
    entitiesList.clear();
    DoSave();
}

namespace Team {

// Built on the first call and shared by all callers from then on, like the three stores below;
// list and loaded flag therefore exist once per kind.
EquipSlotLvEntities& EquipSlots() {
    static EquipSlotLvEntities store;
    return store;
}
PlaceMinions& PlaceMinionsStore() {
    static PlaceMinions store;
    return store;
}
PossessionEquipLvEntities& PossessionEquips() {
    static PossessionEquipLvEntities store;
    return store;
}
PossessionMinionLvEntities& PossessionMinions() {
    static PossessionMinionLvEntities store;
    return store;
}

// A save without the key counts as level 1. The value is fetched on each call, so Unload has
// nothing to forget here.
int32_t HeroLv() { return Detail::GetInt(HeroLvKey, 1); }
void SetHeroLv(int32_t lv) {
    Detail::SetInt(HeroLvKey, lv);
    SaveAtEndOfFrame();
}

const std::vector<LvEntityPtr>& EquipSlot() { return EquipSlots().GetReadOnlyList(); }
bool SetEquipSlot(const LvEntityPtr& entity) { return EquipSlots().Set(entity); }
bool SetEquipSlot(int32_t index, const LvEntityPtr& entity) { return EquipSlots().Set(index, entity); }
bool RemoveEquipSlot(int32_t index) { return EquipSlots().SetEmpty(index); }
// Empty slots never match, not even for an empty own id; IsPlacedMinion differs in this.
bool HasEquipSlot(const std::string& ownId) {
    for (const auto& slot : EquipSlot()) {
        if (slot && slot->ownId == ownId) return true;
    }
    return false;
}
void SaveEquipSlot() { EquipSlots().DoSave(); }

const std::vector<LvEntityPtr>& PlaceMinionList() { return PlaceMinionsStore().GetReadOnlyList(); }
// Gives the length of the list after the call, whether or not the entity was added; it is not the
// index of the unit.
int32_t AddPlaceMinion(const LvEntityPtr& entity) {
    PlaceMinionsStore().Add(entity);
    return static_cast<int32_t>(PlaceMinionList().size());
}
bool SetPlaceMinion(const LvEntityPtr& entity) { return PlaceMinionsStore().Set(entity); }
bool SetPlaceMinion(int32_t index, const LvEntityPtr& entity) { return PlaceMinionsStore().Set(index, entity); }
bool SetEmptyPlaceMinion(int32_t index) { return PlaceMinionsStore().SetEmpty(index); }
bool SetEmptyAllPlacesMinion() { return PlaceMinionsStore().SetEmptyAll(); }

int32_t GetPlaceIndex(const LvEntityPtr& entity) {
    if (!entity) return -1;
    const auto& list = PlaceMinionList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->ownId == entity->ownId) return static_cast<int32_t>(i);
    }
    return -1;
}

bool IsPlacedIndex(int32_t index) { return GetMinionAtIndex(index) != nullptr; }

// Null means either an empty place or an index outside the list. IsEmptyPlaceMinion tells the two
// apart.
LvEntityPtr GetMinionAtIndex(int32_t index) {
    const auto& list = PlaceMinionList();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)];
}

// Because of SameOwn, an empty own id gives true as soon as one place is empty.
bool IsPlacedMinion(const std::string& ownId) {
    for (const auto& slot : PlaceMinionList()) {
        if (SameOwn(slot, ownId)) return true;
    }
    return false;
}
bool IsPlacedMinion(const LvEntityPtr& entity) { return entity && IsPlacedMinion(entity->ownId); }

// Compares the master id, which several owned units can share, rather than the own id of a single
// unit.
bool IsPlacedMinionKind(uint64_t id) {
    for (const auto& slot : PlaceMinionList()) {
        if (slot && slot->id == id) return true;
    }
    return false;
}

// Not the opposite of IsPlacedIndex: for index -1 or 8 both give false, since neither is a place
// that could be filled.
bool IsEmptyPlaceMinion(int32_t index) {
    const auto& list = PlaceMinionList();
    return index >= 0 && index < PlaceCount && static_cast<size_t>(index) < list.size() &&
           !list[static_cast<size_t>(index)];
}

// Compares counts only, not which units are placed. With 3 places filled, 5 owned minions give
// true and 3 give false; with all 8 filled the answer is false however many are owned.
bool HasMinionAndPlaceToSet() {
    const auto& places = PlaceMinionList();
    const auto filled = std::count_if(places.begin(), places.end(), [](const LvEntityPtr& e) { return e != nullptr; });
    return filled != PlaceCount && static_cast<size_t>(filled) < PossessionMinionList().size();
}

void SavePlaceMinion() { PlaceMinionsStore().DoSave(); }

const std::vector<LvEntityPtr>& PossessionMinionList() { return PossessionMinions().GetReadOnlyList(); }
const std::vector<LvEntityPtr>& PossessionEquipList() { return PossessionEquips().GetReadOnlyList(); }
void AddPossessionMinion(const LvEntityPtr& entity) { PossessionMinions().Add(entity); }
void AddPossessionEquip(const LvEntityPtr& entity) { PossessionEquips().Add(entity); }
void AddPossessionMinions(const std::vector<LvEntityPtr>& entities) { PossessionMinions().AddRange(&entities); }
void AddPossessionEquips(const std::vector<LvEntityPtr>& entities) { PossessionEquips().AddRange(&entities); }
bool SetPossessionMinion(const LvEntityPtr& entity) { return PossessionMinions().Set(entity); }
bool SetPossessionEquip(const LvEntityPtr& entity) { return PossessionEquips().Set(entity); }
void RemovePossessionMinion(const LvEntityPtr& entity) { PossessionMinions().Remove(entity); }
void RemovePossessionEquip(const LvEntityPtr& entity) { PossessionEquips().Remove(entity); }
void SavePossessionMinionList() { PossessionMinions().DoSave(); }
void SavePossessionEquipList() { PossessionEquips().DoSave(); }
void DebugClearPossessionMinionList() {}
void DebugClearPossessionEquipList() {}

// Drops the copies in memory without writing them; the hero level has no copy to drop.
void Unload() {
    EquipSlots().Unload();
    PlaceMinionsStore().Unload();
    PossessionEquips().Unload();
    PossessionMinions().Unload();
}

void ResetForTests() { Unload(); }

}  // namespace Team
}  // namespace Pellmora::SaveData
