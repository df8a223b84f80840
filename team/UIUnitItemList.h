#pragma once
// What the minion and equipment lists share: cells taken from their factory and placed under
// the list, counted by (rank, master id) since the last reset, sorted, and handed back on
// Clear. Each list adds what its kind of cell shows.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/LvEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/log/Log.h"
#include "team/UnitListSort.h"

namespace Pellmora::Team {

// (rank, master id) of a listed unit.
using UnitCountKey = std::pair<int32_t, uint64_t>;

struct UnitCountKeyHash {
    size_t operator()(const UnitCountKey& k) const noexcept {
        return std::hash<uint64_t>()(k.second * 31u + static_cast<uint32_t>(k.first));
    }
};

using UnitCountDic = std::unordered_map<UnitCountKey, int32_t, UnitCountKeyHash>;

// Whether an entity of ignoreEntities has the entity's own id (null entries skipped).
bool IsIgnored(const SaveData::LvEntity& entity, const std::vector<SaveData::LvEntityPtr>* ignoreEntities);

template <class Cell, class Factory>
class UIUnitItemList : public engine::Component {
public:
    const std::vector<engine::Handle<Cell>>& Cells() const { return _iconList; }
    // The live cells, for the click streams and the refresh rules.
    std::vector<Cell*> CellPointers() const {
        std::vector<Cell*> out;
        out.reserve(_iconList.size());
        for (const auto& h : _iconList)
            if (Cell* c = h.Get()) out.push_back(c);
        return out;
    }

    // Hands every cell back to the factory, marks hidden and colour white; counts are kept.
    void Clear(Factory* factory) {
        for (auto it = _iconList.rbegin(); it != _iconList.rend(); ++it) {
            Cell* cell = it->Get();
            if (!cell) continue;
            cell->ResetMarks();
            if (factory) factory->VirtualDestroy(cell);
        }
        _iconList.clear();
    }
    void ResetCountDic() { _itemCountDic.clear(); }
    int32_t GetCount(const SaveData::LvEntityPtr& entity) const {
        if (!entity) return 0;
        auto it = _itemCountDic.find(GetTupleKeyOfCounter(entity));
        return it == _itemCountDic.end() ? 0 : it->second;
    }
    static UnitCountKey GetTupleKeyOfCounter(const SaveData::LvEntityPtr& entity) {
        if (!entity) return {0, 0};
        return {entity->rank, entity->id};
    }
    void AddCountDicFromEntity(const SaveData::LvEntityPtr& entity) { ++_itemCountDic[GetTupleKeyOfCounter(entity)]; }

protected:
    UIUnitItemList() {
        _iconList.reserve(256);
        _itemCountDic.reserve(128);
    }
    // A copy is a new, empty list.
    UIUnitItemList(const UIUnitItemList& o) : engine::Component(o) {
        _iconList.reserve(256);
        _itemCountDic.reserve(128);
    }

    // A new cell under the list showing nothing yet, appended, numbered and counted; null when
    // the entity is ignored or there is no factory.
    Cell* AddCell(Factory* iconFactory, const SaveData::LvEntityPtr& entity,
                  const std::vector<SaveData::LvEntityPtr>* ignoreEntities, const char* listName) {
        if (IsIgnored(*entity, ignoreEntities)) return nullptr;
        if (!iconFactory) {
            engine::log::Errorf("{}: no cell factory", listName);
            return nullptr;
        }
        Cell* cell = iconFactory->CreateOrGetFromCache(engine::Vec3::Zero(), engine::Quat::Identity(), &GetTransform());
        if (!cell) return nullptr;
        cell->GetObject().SetActive(true);
        cell->EnsureBound();
        engine::Transform& t = cell->GetTransform();
        engine::Vec3 p = t.LocalPosition();
        t.SetLocalPosition({p.x, p.y, 0});
        t.SetLocalScale({1, 1, 1});
        _iconList.emplace_back(cell);
        cell->EntityData = entity;
        cell->Index = static_cast<int32_t>(_iconList.size()) - 1;
        AddCountDicFromEntity(entity);
        return cell;
    }
    void SortCells(bool forMergePair, int32_t maxRank, bool placedFirst) {
        UnitListSort::Options options;
        options.forMergePair = forMergePair;
        options.maxRank = maxRank;
        options.placedFirst = placedFirst;
        options.count = [this](const SaveData::LvEntityPtr& e) { return GetCount(e); };
        UnitListSort::SortCells(_iconList, options);
    }

    std::vector<engine::Handle<Cell>> _iconList;
    UnitCountDic _itemCountDic;
};

}  // namespace Pellmora::Team
