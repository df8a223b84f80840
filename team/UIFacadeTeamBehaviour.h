/*
 * Gathers handles to the parts of the team screen in one component and has no logic of its own. A
 * handle may be empty, so the result of its Get() needs a null test before use.
 */
#pragma once
// Every part of the team screen, for its controller and states. The controller skips what is
// missing.
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "progression/HeaderUI.h"
#include "progression/UITutorialBehaviour.h"
#include "team/UIEquipDetailDialogBehaviour.h"
#include "team/UIHeroDetailBehaviour.h"
#include "team/UIHeroWithEquipSlotBehaviour.h"
#include "team/UIMergeEquipBehaviour.h"
#include "team/UIMergeMinionBehaviour.h"
#include "team/UIMergeResultBehaviour.h"
#include "team/UIMinionDetailDialogBehaviour.h"
#include "team/UIMinionEditBehaviour.h"
#include "team/UIMinionSelectJoinPosBehaviour.h"
#include "team/UITeam3dObjectsBehaviour.h"
#include "team/UITeamDialogBehaviour.h"
#include "team/UITeamOverlay.h"
#include "team/UITeamStateAbstract.h"
#include "team/UITeamTopBehaviour.h"

namespace Pellmora::Team {

class UIFacadeTeamBehaviour : public engine::Component {
public:
    engine::Handle<engine::Canvas> Canvas;
    engine::Handle<Header::HeaderUI> Header;
    engine::Handle<UITeamTopBehaviour> Top;
    engine::Handle<UIHeroDetailBehaviour> HeroDetail;
    // Same type as EquipWeaponDialog, so the compiler will not notice if the two are swapped.
    engine::Handle<UIEquipDetailDialogBehaviour> EquipDialog;
    // The view where a base and two materials are chosen; EquipMergeResult is the separate view
    // that shows them joining into the merged item.
    engine::Handle<UIMergeEquipBehaviour> EquipMerge;
    engine::Handle<UIMergeEquipResultBehaviour> EquipMergeResult;
    engine::Handle<UIEquipDetailDialogBehaviour> EquipWeaponDialog;
    engine::Handle<UIMinionEditBehaviour> MinionEdit;
    engine::Handle<UIMergeMinionBehaviour> MinionMerge;
    engine::Handle<UIMergeMinionResultBehaviour> MinionMergeResult;
    engine::Handle<UIMinionDetailDialogBehaviour> MinionDialog;
    engine::Handle<UITeamDialogBehaviour> DialogGroup;
    engine::Handle<UIMinionSelectJoinPosBehaviour> MinionSelectJoinPos;
    // The panel shared by the top and hero enhance screens. UIHeroDetailBehaviour has a handle of
    // the same name, but the screens use this one.
    engine::Handle<UIHeroWithEquipSlotBehaviour> HeroWithEquipSlot;
    engine::Handle<UITeamOverlay> Overlay;
    engine::Handle<UITutorialBehaviour> Tutorial;
    engine::Handle<UITeam3dObjectsBehaviour> Root3d;
    // The camera of the 3D roots and the hero (it draws into the screen's 3D layer).
    engine::Handle<engine::Camera> Camera3d;
};

}  // namespace Pellmora::Team
