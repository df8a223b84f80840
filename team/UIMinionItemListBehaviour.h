#pragma once
// A scrolling list of minion cells taken from the cell factory: created one entity at a time,
// counted by rank and id, sorted, and handed back to the factory on Clear.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/LvEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "team/CharacterIconFactory.h"
#include "team/UIMinionIconBehaviour.h"

namespace Pellmora::Team {

// (rank, master id) of a listed unit.
using UnitCountKey = std::pair<int32_t, uint64_t>;

struct UnitCountKeyHash {
    size_t operator()(const UnitCountKey& k) const noexcept {
        return std::hash<uint64_t>()(k.second * 31u + static_cast<uint32_t>(k.first));
    }
};

using UnitCountDic = std::unordered_map<UnitCountKey, int32_t, UnitCountKeyHash>;

class UIMinionItemListBehaviour : public engine::Clonable<UIMinionItemListBehaviour> {
public:
    UIMinionItemListBehaviour();
    UIMinionItemListBehaviour(const UIMinionItemListBehaviour& o) : UIMinionItemListBehaviour() { (void)o; }

    // The cells in display order.
    const std::vector<engine::Handle<UIMinionIconBehaviour>>& MinionList() const { return _minionIconList; }

    // Adds a cell showing the entity; false (and no cell) for a missing or empty entity, or one
    // whose own id is among ignoreEntities (which may be null).
    bool CreateWithAddToList(CharacterIconFactory* iconFactory, const SaveData::LvEntityPtr& entity,
                             const std::vector<SaveData::LvEntityPtr>* ignoreEntities = nullptr);
    // Hands every cell back to the factory, marks hidden and colour white; counts are kept.
    void Clear(CharacterIconFactory* factory);
    void ResetCountDic() { _itemCountDic.clear(); }
    int32_t GetCount(const SaveData::LvEntityPtr& entity) const;
    static UnitCountKey GetTupleKeyOfCounter(const SaveData::LvEntityPtr& entity);
    void AddCountDicFromEntity(const SaveData::LvEntityPtr& entity);
    // Sorts the cells and puts their objects in the same order among their siblings.
    void Sort(bool forMergePair, int32_t maxRank);

private:
    std::vector<engine::Handle<UIMinionIconBehaviour>> _minionIconList;
    UnitCountDic _itemCountDic;
};

// Whether an entity of ignoreEntities has the entity's own id (null entries skipped).
bool IsIgnored(const SaveData::LvEntity& entity, const std::vector<SaveData::LvEntityPtr>* ignoreEntities);

}  // namespace Pellmora::Team
