/*
 * Tracks which tutorial step comes next and which steps count as completed. The next step is one
 * variable in memory, set by SetNext or through Complete, while completed ids are looked up in a
 * list that IdListSaveData reads from the save again for each operation. IsNext combines the two,
 * and IsActiveWorldTutorial looks at the next step alone.
 */
#include "data/SaveDataTutorial.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/SaveData.h"
#include "engine/log/Log.h"

namespace Pellmora::SaveData {

// Overwrites idList, so ids added or removed since the last DoSave are gone after this.
void IdListSaveData::Reload() {
    idList = Detail::GetIdList(SaveKey(), false);
    if (idList.empty()) idList.reserve(static_cast<size_t>(CapacitySize()));
}

std::vector<uint64_t> IdListSaveData::GetReadOnlyList() {
    Reload();
    return idList;
}

bool IdListSaveData::Has(uint64_t id) {
    Reload();
    return std::find(idList.begin(), idList.end(), id) != idList.end();
}

bool IdListSaveData::Add(uint64_t id) {
    // Has also reloads idList, so the push_back below works on the list just read. An id already
    // there gives false and is not doubled.
    if (Has(id)) return false;
    idList.push_back(id);
    return true;
}

void IdListSaveData::AddRange(const std::vector<uint64_t>* ids) {
    if (!ids) return;
    for (auto id : *ids) Add(id);
}

bool IdListSaveData::TryRemove(uint64_t id) {
    Reload();
    auto it = std::find(idList.begin(), idList.end(), id);
    if (it == idList.end()) return false;
    idList.erase(it);
    return true;
}

// Writes the emptied list at once, unlike Add and TryRemove, which leave saving to a DoSave call.
void IdListSaveData::Clear() {
    Reload();
    engine::log::Warning(
        "<color=FFCC00>[Caution]</color> Now that the save flags has been cleared, You need to verify that this action "
        "is debug or development..");
    idList.clear();
    DoSave();
}

void IdListSaveData::DoSave() { Detail::SetIdList(SaveKey(), idList); }

namespace Tutorial {

namespace {
// Returns a reference, so SetNext and ResetForTests assign through it; the step is None at every
// program start.
TutorialId& Next() {
    static TutorialId next = TutorialId::None;
    return next;
}
// The step through uint32_t prevents sign extension: -1 becomes 4294967295, not the largest 64-bit
// value.
uint64_t AsId(TutorialId id) { return static_cast<uint64_t>(static_cast<uint32_t>(static_cast<int32_t>(id))); }
}  // namespace

TutorialSaveData& CompletedTutorialList() {
    static TutorialSaveData list;
    return list;
}

TutorialId NextTutorialId() { return Next(); }

void SetNext(TutorialId id) {
    Next() = id;
    engine::log::Debug(fmt::format("[TUTORIAL] next is {0} ", TutorialIdExtension::ToName(id)));
}

void Complete(TutorialId id, TutorialId nextId) {
    if (CompletedTutorialList().Add(AsId(id)))
        engine::log::Debug(fmt::format("[TUTORIAL] {0} completed.", TutorialIdExtension::ToName(id)));
    // Passing the same id twice leaves the next step untouched. The two parts are independent: the
    // next step also moves on when the id was already in the list.
    if (id != nextId) SetNext(nextId);
}

bool IsCompleted(TutorialId id) { return CompletedTutorialList().Has(AsId(id)); }
// The completed list wins: a step found there is not next, even when SetNext has just named it.
bool IsNext(TutorialId id) { return !IsCompleted(id) && id == Next(); }

// A new world step has to be listed here, otherwise it falls to the default and
// IsActiveWorldTutorial gives false while it is next.
bool IsWorldTutorial(TutorialId id) {
    switch (id) {
        case TutorialId::TdWorldEscapingPeople:
        case TutorialId::TdWorldComingHero:
        case TutorialId::TdWorldComingFirstEnemy:
        case TutorialId::TdWorldAboutTowerDefense:
        case TutorialId::TdWorldTapToEditButton1:
        case TutorialId::TdWorldRelocateMode:
        case TutorialId::TdMinionSelectFirst:
        case TutorialId::TdWorldTapToOkButton:
        case TutorialId::TdWorldLetsDefeatFirstEnemy:
        case TutorialId::TdWorldTapToEditButton2:
        case TutorialId::TdWorldTapToUpgradeButton:
        case TutorialId::TdWorldTapToUpgradeOkButton:
        case TutorialId::TdWorldLetsDefeat3Enemies:
        case TutorialId::TdWorldTapToStoreButton:
        case TutorialId::TdShopTapToMinionGachaSolo:
        case TutorialId::TdShopTapToBackButton:
        case TutorialId::TdWorldTapToEditButton3:
        case TutorialId::TdWorldTapToLayoutAgainButton:
        case TutorialId::TdMinionSelectGotByGacha:
        case TutorialId::TdWorldTapToEndLayoutAgainButton:
            return true;
        default:
            return false;
    }
}

bool IsActiveWorldTutorial(const std::vector<TutorialId>* ignoreIds) {
    const TutorialId next = Next();
    if (!IsWorldTutorial(next)) return false;
    // A null list and an empty one mean the same: being a world step is enough.
    if (!ignoreIds || ignoreIds->empty()) return true;
    return std::find(ignoreIds->begin(), ignoreIds->end(), next) != ignoreIds->end();
}

void ClearForDebug() {}
void RemoveForDebug(const std::vector<TutorialId>&) {}

// Resets only the step in memory; the stored list stays.
void ResetForTests() { Next() = TutorialId::None; }

}  // namespace Tutorial
}  // namespace Pellmora::SaveData
