#pragma once
// The team screen's top view: the hero with its equipment, the team's power and the placed
// minions, with the ways to the hero, the minion list and back to the world.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "shell/CharacterIcon.h"
#include "team/UIEquipIconBehaviour.h"
#include "team/UIHeroWithEquipSlotBehaviour.h"
#include "team/UILevelUpIconBehaviour.h"
#include "team/UIMinionIconBehaviour.h"
#include "team/UITeamBattlePowerBehaviour.h"
#include "team/UITeamStateAbstract.h"

namespace Pellmora::Team {

class UITeamTopBehaviour : public UITeamStateAbstract {
public:
    // Set in the scene.
    engine::Handle<UITeamBattlePowerBehaviour> TeamPower;
    engine::Handle<UIHeroWithEquipSlotBehaviour> HeroWithEquipSlot;  // its cells are CurrentEquipIcons
    engine::Handle<engine::Text> TextMeshHeroTotalPower;
    engine::Handle<engine::Text> TextMeshHeroLv;
    engine::Handle<engine::Button> ButtonHeroUpgrade;
    engine::Handle<engine::Button> ButtonMinionEdit;
    engine::Handle<engine::Button> ButtonBack;
    std::vector<UIMinionIconBehaviour*> MinionsOfUnion;
    engine::Handle<CharacterIcon> HeroIcon;
    engine::Handle<UILevelUpIconBehaviour> HeroLvUpIcon;
    engine::Handle<UILevelUpIconBehaviour> MinionLvUpIcon;

    const std::vector<UIEquipIconBehaviour*>& CurrentEquipIcons() const {
        static const std::vector<UIEquipIconBehaviour*> none;
        const UIHeroWithEquipSlotBehaviour* panel = HeroWithEquipSlot.Get();
        return panel ? panel->CurrentEquipIcons : none;
    }
};

}  // namespace Pellmora::Team
