/*
 * Shows, hides and refreshes the parts of the shared hero panel. The show and hide methods go
 * through one helper that skips unset targets, and the slot lookup searches the cells by kind.
 */
#include "team/UIHeroWithEquipSlotBehaviour.h"

#include <string>

#include "engine/core/Object.h"
#include "team/UITeamUtility.h"

namespace Pellmora::Team {

namespace {
// An Object is switched directly, a component through the object it sits on. The choice is made at
// compile time, so each type needs only the call it uses.
template <class T>
void SetShown(const engine::Handle<T>& target, bool shown) {
    if (T* t = target.Get()) {
        if constexpr (std::is_same_v<T, engine::Object>) t->SetActive(shown);
        else t->GetObject().SetActive(shown);
    }
}
}  // namespace

void UIHeroWithEquipSlotBehaviour::ShowCurrentEquips() { SetShown(CurrentEquipRootObject, true); }
void UIHeroWithEquipSlotBehaviour::HideCurrentEquips() { SetShown(CurrentEquipRootObject, false); }
void UIHeroWithEquipSlotBehaviour::ShowTeamBattlePower() { SetShown(TeamBattlePower, true); }
void UIHeroWithEquipSlotBehaviour::HideTeamBattlePower() { SetShown(TeamBattlePower, false); }
void UIHeroWithEquipSlotBehaviour::ShowHeroModel() { SetShown(HeroModel, true); }
void UIHeroWithEquipSlotBehaviour::HideHeroModel() { SetShown(HeroModel, false); }

void UIHeroWithEquipSlotBehaviour::UpdateHeroStatus(const HeroStatus* heroStatus) {
    // Without a status the old level text stays.
    if (engine::Text* lv = LvTextMesh.Get(); lv && heroStatus) lv->SetText(std::to_string(heroStatus->Lv()));
}

void UIHeroWithEquipSlotBehaviour::UpdateLvUpIcons() {
    UITeamUtility::UpdateEquipsLvUpAvailableBadge(&CurrentEquipIcons, nullptr);
}

int32_t UIHeroWithEquipSlotBehaviour::GetEquipSlotIndex(EquipSlot slotType) const {
    // Empty entries are skipped but still hold their position: if only cell 2 stands for Ring, the
    // result is 2 even when cell 0 is null.
    for (size_t i = 0; i < CurrentEquipIcons.size(); ++i)
        if (CurrentEquipIcons[i] && CurrentEquipIcons[i]->SlotType == slotType) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace Pellmora::Team
