#pragma once
// The hero enhance view: the hero's six slots, status and level-up control, the team power and
// the owned equipment that is not equipped.
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIParticle.h"
#include "team/LevelUpButtonBehaviour.h"
#include "team/UIEquipIconBehaviour.h"
#include "team/UIEquipItemListBehaviour.h"
#include "team/UIHeroWithEquipSlotBehaviour.h"
#include "team/UILevelUpIconBehaviour.h"
#include "team/UIStatusGroupBehaviour.h"
#include "team/UITeamHeroModelBehaviour.h"
#include "team/UITeamStateAbstract.h"

namespace Pellmora::Team {

class UIHeroDetailBehaviour : public UITeamStateAbstract {
public:
    // Set in the scene.
    engine::Handle<UIHeroWithEquipSlotBehaviour> HeroWithEquipSlot;  // the screens use the facade's panel
    std::vector<UIEquipIconBehaviour*> EquipSlotIcons;               // cell i shows saved slot i
    engine::Handle<UIStatusGroupBehaviour> StatusGroup;
    engine::Handle<engine::Button> ButtonHeroLvUp;
    engine::Handle<engine::Button> ButtonMerge;
    engine::Handle<engine::Button> ButtonBack;
    engine::Handle<LevelUpButtonBehaviour> LevelUpButton;
    engine::Handle<UILevelUpIconBehaviour> HeroLevelUpIcon;
    engine::Handle<UIEquipItemListBehaviour> EquipItemList;
    engine::Handle<engine::Text> TextMeshTeamPower;
    engine::Handle<UITeamHeroModelBehaviour> HeroModel;
    std::vector<engine::Handle<engine::UIParticle>> ParticlesOnLevelUp;
    std::vector<engine::Handle<engine::UIParticle>> ParticlesOnEquip;
    engine::AnimatorControllerRef HeroEquipAnimationController;
    engine::Handle<engine::Object> EmptyListHint;  // shown while the list is empty
};

}  // namespace Pellmora::Team
