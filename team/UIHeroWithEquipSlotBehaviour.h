#pragma once
// The hero panel the hero enhance and top screens share: where the hero stands, its level, the
// team power and the six equipped-item cells.
#include <vector>

#include "data/OffsetID.h"
#include "data/UnitStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "team/UIEquipIconBehaviour.h"
#include "team/UITeamBattlePowerBehaviour.h"
#include "team/UITeamHeroModelBehaviour.h"

namespace Pellmora::Team {

class UIHeroWithEquipSlotBehaviour : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<UITeamHeroModelBehaviour> HeroModel;
    engine::Handle<engine::Text> LvTextMesh;  // may be unset
    engine::Handle<UITeamBattlePowerBehaviour> TeamBattlePower;
    engine::Handle<engine::Object> CurrentEquipRootObject;
    // One cell per slot kind, in the order of the saved slots (Sword, Necklace, Ring, Hat,
    // Clothes, Boots): a kind's cell position is the index of its saved slot.
    std::vector<UIEquipIconBehaviour*> CurrentEquipIcons;

    // Each does nothing when its target is unset.
    void ShowCurrentEquips();
    void HideCurrentEquips();
    void ShowTeamBattlePower();
    void HideTeamBattlePower();
    void ShowHeroModel();
    void HideHeroModel();
    void Show() {
        ShowCurrentEquips();
        ShowTeamBattlePower();
    }
    void Hide() {
        HideCurrentEquips();
        HideTeamBattlePower();
    }
    void UpdateHeroStatus(const HeroStatus* heroStatus);
    void UpdateLvUpIcons();
    // The position of the first cell standing for that kind; -1 when none does.
    int32_t GetEquipSlotIndex(EquipSlot slotType) const;
};

}  // namespace Pellmora::Team
