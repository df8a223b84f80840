/*
 * Fills a list with equipment cells taken from a factory and hands them back to it. Each cell
 * added keeps its entity and its position, and the entity is counted under a key that equal items
 * share. Sort passes that count to the shared sorter through a callback.
 */
#include "team/UIEquipItemListBehaviour.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "team/UnitListSort.h"

namespace Pellmora::Team {

UIEquipItemListBehaviour::UIEquipItemListBehaviour() {
    _equipIconList.reserve(256);
    _itemCountDic.reserve(128);
}

void UIEquipItemListBehaviour::CreateWithAddToList(EquipCommonIconFactory* iconFactory, const SaveData::LvEntityPtr& entity,
                                                   const std::vector<SaveData::LvEntityPtr>* ignoreEntities) {
    if (!entity) return;
    if (IsIgnored(*entity, ignoreEntities)) return;
    if (!iconFactory) {
        engine::log::Error("UIEquipItemListBehaviour: no equipment cell factory");
        return;
    }
    // The cell may come from the cache with the state of an earlier use, so it is activated,
    // bound, flattened to z 0 and scaled to 1 below.
    UIEquipIconBehaviour* cell =
        iconFactory->CreateOrGetFromCache(engine::Vec3::Zero(), engine::Quat::Identity(), &GetTransform());
    if (!cell) return;
    cell->GetObject().SetActive(true);
    cell->EnsureBound();
    engine::Transform& t = cell->GetTransform();
    engine::Vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, 0});
    t.SetLocalScale({1, 1, 1});
    _equipIconList.emplace_back(cell);
    cell->EntityData = entity;
    // Taken after the append, so the first cell gets index 0.
    cell->Index = static_cast<int32_t>(_equipIconList.size()) - 1;
    // Counted last: an ignored entity, or one that got no cell, adds nothing.
    AddCountDicFromEntity(entity);
}

void UIEquipItemListBehaviour::Clear(EquipCommonIconFactory* factory) {
    for (auto it = _equipIconList.rbegin(); it != _equipIconList.rend(); ++it) {
        UIEquipIconBehaviour* cell = it->Get();
        if (!cell) continue;
        cell->EnsureBound();
        // Marks and tint are reset before the cell goes back, or its next user could inherit a
        // check, a lock or a dark colour.
        if (auto* check = cell->CheckImage.Get()) check->GetObject().SetActive(false);
        if (auto* lock = cell->LockImage.Get()) lock->GetObject().SetActive(false);
        cell->ColorToWhite();
        if (factory) factory->VirtualDestroy(cell);
    }
    _equipIconList.clear();
}

int32_t UIEquipItemListBehaviour::GetCount(const SaveData::LvEntityPtr& entity) const {
    if (!entity) return 0;
    auto it = _itemCountDic.find(GetTupleKeyOfCounter(entity));
    return it == _itemCountDic.end() ? 0 : it->second;
}

// The map's operator[] starts a new key at 0, so the first item of a kind gives 1.
void UIEquipItemListBehaviour::AddCountDicFromEntity(const SaveData::LvEntityPtr& entity) {
    ++_itemCountDic[GetTupleKeyOfCounter(entity)];
}

void UIEquipItemListBehaviour::Sort(bool forMergePair, int32_t maxRank) {
    UnitListSort::Options options;
    options.forMergePair = forMergePair;
    options.maxRank = maxRank;
    options.placedFirst = false;
    options.count = [this](const SaveData::LvEntityPtr& e) { return GetCount(e); };
    UnitListSort::SortCells(_equipIconList, options);
}

}  // namespace Pellmora::Team
