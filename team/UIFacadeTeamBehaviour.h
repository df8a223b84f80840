#pragma once
// Every part of the team screen, for its controller and states. Views that are not built yet
// stay unset; the controller skips what is missing.
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "progression/HeaderUI.h"
#include "progression/UITutorialBehaviour.h"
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
    engine::Handle<UITeamStateAbstract> HeroDetail;
    engine::Handle<engine::Component> EquipDialog;
    engine::Handle<UITeamStateAbstract> EquipMerge;
    engine::Handle<UITeamStateAbstract> EquipMergeResult;
    engine::Handle<engine::Component> EquipWeaponDialog;
    engine::Handle<UITeamStateAbstract> MinionEdit;
    engine::Handle<UITeamStateAbstract> MinionMerge;
    engine::Handle<UITeamStateAbstract> MinionMergeResult;
    engine::Handle<engine::Component> MinionDialog;
    engine::Handle<UITeamDialogBehaviour> DialogGroup;
    engine::Handle<UITeamStateAbstract> MinionSelectJoinPos;
    engine::Handle<engine::Object> HeroWithEquipSlot;
    engine::Handle<UITeamOverlay> Overlay;
    engine::Handle<UITutorialBehaviour> Tutorial;
    engine::Handle<UITeam3dObjectsBehaviour> Root3d;
};

}  // namespace Pellmora::Team
