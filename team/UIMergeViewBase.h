#pragma once
// What the equipment and minion merge views share: the chosen base and two materials, the
// Merge and Back buttons, the two hints, and the rules that pick units and mark the list.
#include <string>
#include <vector>

#include "data/LvEntity.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "team/TeamMergeUtility.h"
#include "team/UITeamStateAbstract.h"

namespace Pellmora::Team {

template <class Cell>
class UIMergeViewBase : public UITeamStateAbstract {
public:
    static constexpr int MaterialCount = 2;

    // Set in the scene.
    engine::Handle<Cell> BaseIcon;
    std::vector<Cell*> SacrificedIcons;  // the two material cells
    engine::Handle<engine::Button> ButtonMerge;
    engine::Handle<engine::Button> ButtonBack;
    engine::Handle<engine::Text> TextMeshDescription1;  // while no base is chosen
    engine::Handle<engine::Text> TextMeshDescription2;  // once a base is chosen
    engine::Handle<engine::Text> TextMeshCoinCost;      // carries what the scene gives it

    SaveData::LvEntityPtr GetSelectedBaseEntity() const {
        const Cell* base = BaseIcon.Get();
        return base ? base->EntityData : nullptr;
    }
    SaveData::LvEntityPtr GetSelectedMaterialEntity(int index) const {
        if (index < 0 || index >= MaterialCount || static_cast<size_t>(index) >= SacrificedIcons.size()) return nullptr;
        const Cell* cell = SacrificedIcons[static_cast<size_t>(index)];
        return cell ? cell->EntityData : nullptr;
    }
    bool IsAllAttached() const {
        return GetSelectedBaseEntity() && GetSelectedMaterialEntity(0) && GetSelectedMaterialEntity(1);
    }
    bool HasSelectedMaterial(const SaveData::LvEntityPtr& unit) const {
        if (!unit) return false;
        for (int i = 0; i < MaterialCount; ++i)
            if (auto m = GetSelectedMaterialEntity(i); m && m->ownId == unit->ownId) return true;
        return false;
    }
    bool HasSelectedBaseOrMaterial(const SaveData::LvEntityPtr& unit) const {
        if (!unit) return false;
        if (HasSelectedMaterial(unit)) return true;
        auto base = GetSelectedBaseEntity();
        return base && base->ownId == unit->ownId;
    }
    bool IsMergeable(const SaveData::LvEntityPtr& unit) const {
        return TeamMergeUtility::IsMergeablePartner(GetSelectedBaseEntity(), unit);
    }

    void AttachMergeBase(const SaveData::LvEntityPtr& unit) {
        Cell* base = BaseIcon.Get();
        if (!base) return;
        base->GetObject().SetActive(true);
        base->EntityData = unit;
        SetPicture(*base, unit);
    }
    void AttachMergeMaterial(int index, const SaveData::LvEntityPtr& unit) {
        if (index < 0 || static_cast<size_t>(index) >= SacrificedIcons.size()) return;
        Cell* cell = SacrificedIcons[static_cast<size_t>(index)];
        if (!cell) return;
        cell->GetObject().SetActive(true);
        cell->EntityData = unit;
        SetPicture(*cell, unit);
    }
    void DetachMergeBase() {
        Cell* base = BaseIcon.Get();
        if (!base) return;
        base->EntityData = nullptr;
        base->GetObject().SetActive(false);
    }
    void DetachMergeMaterial(const SaveData::LvEntityPtr& unit) {
        if (!unit) return;
        for (Cell* cell : SacrificedIcons) {
            if (cell && cell->EntityData && cell->EntityData->ownId == unit->ownId) {
                cell->EntityData = nullptr;
                cell->GetObject().SetActive(false);
                return;
            }
        }
    }
    void DetachAllMergeMaterial() {
        for (Cell* cell : SacrificedIcons) {
            if (!cell || !cell->EntityData) continue;
            cell->EntityData = nullptr;
            cell->GetObject().SetActive(false);
        }
    }
    void SetDescriptionTo(int index) {
        if (engine::Text* t = TextMeshDescription1.Get()) t->GetObject().SetActive(index == 0);
        if (engine::Text* t = TextMeshDescription2.Get()) t->GetObject().SetActive(index != 0);
    }
    void UpdateMergeButtonActive() {
        if (engine::Button* b = ButtonMerge.Get()) b->SetInteractable(IsAllAttached());
    }
    // Hides the base and both material cells, whatever they held.
    void HideSelectionCells() {
        if (Cell* base = BaseIcon.Get()) base->GetObject().SetActive(false);
        for (Cell* cell : SacrificedIcons)
            if (cell) cell->GetObject().SetActive(false);
    }

    // Applies a tap on a unit (in the list, on the base or on a material): picks the base,
    // adds or removes a material, or clears the choice. True when something changed (the
    // button haptic is then due); the caller refreshes the list.
    bool SelectMergeItem(const SaveData::LvEntityPtr& unit) {
        if (!unit) return false;
        const auto base = GetSelectedBaseEntity();
        if (base && base->ownId == unit->ownId) {
            DetachMergeBase();
            DetachAllMergeMaterial();
            UpdateMergeButtonActive();
            SetDescriptionTo(0);
            return true;
        }
        if (base && HasSelectedMaterial(unit)) {
            DetachMergeMaterial(unit);
            UpdateMergeButtonActive();
            return true;
        }
        if (base && GetSelectedMaterialEntity(0) && GetSelectedMaterialEntity(1)) return false;
        if (base) {
            if (!IsMergeable(unit)) return false;
            AttachMergeMaterial(GetSelectedMaterialEntity(0) ? 1 : 0, unit);
            UpdateMergeButtonActive();
            return true;
        }
        AttachMergeBase(unit);
        UpdateMergeButtonActive();
        SetDescriptionTo(1);
        return true;
    }

    // Marks every cell of the list: checked when chosen, locked when it has no two partners
    // (or does not match the chosen base), dark when chosen, locked or of the highest rank.
    template <class List>
    void UpdateListMarks(const List& list) const {
        const auto base = GetSelectedBaseEntity();
        for (Cell* cell : list.CellPointers()) {
            const SaveData::LvEntityPtr& u = cell->EntityData;
            if (auto* badge = cell->LevelUpIcon.Get()) badge->Hide();
            const bool selected = HasSelectedBaseOrMaterial(u);
            const int32_t count = list.GetCount(u);
            bool locked = count < 3;
            if (!locked && base && u && u->ownId != base->ownId && !IsMergeable(u)) locked = true;
            if (selected || locked || (u && u->rank >= TeamMergeUtility::MaxRank)) {
                cell->ColorToDarken();
                cell->SetCheckShown(selected);
                cell->SetLockShown(!selected);
            } else {
                cell->SetCheckShown(false);
                cell->SetLockShown(false);
                cell->ColorToWhite();
            }
        }
    }

    // The end of the screen's state: nothing chosen any more.
    void ForgetSelection() {
        DetachAllMergeMaterial();
        if (Cell* base = BaseIcon.Get()) base->EntityData = nullptr;
        for (Cell* cell : SacrificedIcons)
            if (cell) cell->EntityData = nullptr;
    }

protected:
    // Shows the unit on a selection cell.
    virtual void SetPicture(Cell& cell, const SaveData::LvEntityPtr& unit) = 0;
};

}  // namespace Pellmora::Team
