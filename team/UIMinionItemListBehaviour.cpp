#include "team/UIMinionItemListBehaviour.h"

#include <algorithm>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "team/UnitListSort.h"

namespace Pellmora::Team {

bool IsIgnored(const SaveData::LvEntity& entity, const std::vector<SaveData::LvEntityPtr>* ignoreEntities) {
    if (!ignoreEntities) return false;
    for (const auto& e : *ignoreEntities)
        if (e && e->ownId == entity.ownId) return true;
    return false;
}

UIMinionItemListBehaviour::UIMinionItemListBehaviour() {
    _minionIconList.reserve(256);
    _itemCountDic.reserve(128);
}

bool UIMinionItemListBehaviour::CreateWithAddToList(CharacterIconFactory* iconFactory, const SaveData::LvEntityPtr& entity,
                                                    const std::vector<SaveData::LvEntityPtr>* ignoreEntities) {
    if (!entity || entity->IsEmpty()) return false;
    if (IsIgnored(*entity, ignoreEntities)) return false;
    if (!iconFactory) {
        engine::log::Error("UIMinionItemListBehaviour: no minion cell factory");
        return false;
    }
    UIMinionIconBehaviour* cell =
        iconFactory->CreateOrGetFromCache(engine::Vec3::Zero(), engine::Quat::Identity(), &GetTransform());
    if (!cell) return false;
    cell->GetObject().SetActive(true);
    cell->EnsureBound();
    engine::Transform& t = cell->GetTransform();
    engine::Vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, 0});
    t.SetLocalScale({1, 1, 1});
    _minionIconList.emplace_back(cell);
    cell->EntityData = entity;
    cell->Index = static_cast<int32_t>(_minionIconList.size()) - 1;
    AddCountDicFromEntity(entity);

    if (auto* label = cell->TextMeshLv.Get()) label->SetText(engine::format::Format("Lv.{0}", entity->lv));
    if (auto* icon = cell->CharacterIcon.Get()) icon->Init(entity->id, entity->rank);
    if (auto* check = cell->CheckImage.Get()) check->GetObject().SetActive(false);
    cell->ColorToWhite();
    return true;
}

void UIMinionItemListBehaviour::Clear(CharacterIconFactory* factory) {
    for (auto it = _minionIconList.rbegin(); it != _minionIconList.rend(); ++it) {
        UIMinionIconBehaviour* cell = it->Get();
        if (!cell) continue;
        cell->EnsureBound();
        if (auto* check = cell->CheckImage.Get()) check->GetObject().SetActive(false);
        if (auto* lock = cell->LockImage.Get()) lock->GetObject().SetActive(false);
        cell->ColorToWhite();
        if (factory) factory->VirtualDestroy(cell);
    }
    _minionIconList.clear();
}

UnitCountKey UIMinionItemListBehaviour::GetTupleKeyOfCounter(const SaveData::LvEntityPtr& entity) {
    if (!entity) return {0, 0};
    return {entity->rank, entity->id};
}

int32_t UIMinionItemListBehaviour::GetCount(const SaveData::LvEntityPtr& entity) const {
    if (!entity) return 0;
    auto it = _itemCountDic.find(GetTupleKeyOfCounter(entity));
    return it == _itemCountDic.end() ? 0 : it->second;
}

void UIMinionItemListBehaviour::AddCountDicFromEntity(const SaveData::LvEntityPtr& entity) {
    ++_itemCountDic[GetTupleKeyOfCounter(entity)];
}

void UIMinionItemListBehaviour::Sort(bool forMergePair, int32_t maxRank) {
    UnitListSort::Options options;
    options.forMergePair = forMergePair;
    options.maxRank = maxRank;
    options.placedFirst = true;
    options.count = [this](const SaveData::LvEntityPtr& e) { return GetCount(e); };
    UnitListSort::SortCells(_minionIconList, options);
}

}  // namespace Pellmora::Team
