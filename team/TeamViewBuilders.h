#pragma once
// Builders of the team screen's views, one per screen or dialog, each under the canvas and
// filling its part of the facade. TeamSceneBuilder calls them in drawing order.
#include "engine/core/Object.h"
#include "team/TeamSceneBehaviour.h"
#include "team/UIFacadeTeamBehaviour.h"

namespace Pellmora::Team::TeamViewBuilders {

// Where the 3D hero stands and how its camera looks at it: the hero stands at x = z = 0 (the
// height of its anchor), the camera StageDistance before it looking along +z.
inline constexpr float StageY = -60;      // far below the world's ground
inline constexpr float StageDistance = 10.5f;
inline constexpr float StageFieldOfView = 30;
// World units at the stage's depth per pixel of the 960-pixel-high screen.
float StageUnitsPerPixel();
// The stage point seen at a screen offset (pixels from the screen's centre, y up), depth units
// before the camera (on the hero's plane by default).
engine::Vec3 StagePoint(engine::Vec2 screenOffset, float depth = StageDistance);
// Where the stage camera stands.
engine::Vec3 StageCameraPosition();

// The panel with the hero, its six slots and the team power, shared by the hero and top views.
UIHeroWithEquipSlotBehaviour* BuildHeroPanel(engine::Object* canvas, UIFacadeTeamBehaviour& facade);
UITeamTopBehaviour* BuildTopView(engine::Object* canvas, UIFacadeTeamBehaviour& facade);
UIHeroDetailBehaviour* BuildHeroDetailView(engine::Object* canvas, UIFacadeTeamBehaviour& facade);
UIMinionEditBehaviour* BuildMinionEditView(engine::Object* canvas, UIFacadeTeamBehaviour& facade);
UIMinionSelectJoinPosBehaviour* BuildJoinPositionView(engine::Object* canvas, UIFacadeTeamBehaviour& facade);
UIMergeEquipBehaviour* BuildMergeEquipView(engine::Object* canvas, UIFacadeTeamBehaviour& facade);
UIMergeMinionBehaviour* BuildMergeMinionView(engine::Object* canvas, UIFacadeTeamBehaviour& facade);
UIMergeEquipResultBehaviour* BuildMergeEquipResultView(engine::Object* canvas, UIFacadeTeamBehaviour& facade);
UIMergeMinionResultBehaviour* BuildMergeMinionResultView(engine::Object* canvas, UIFacadeTeamBehaviour& facade);
// The dialog group with the two equipment dialogs and the minion dialog.
UITeamDialogBehaviour* BuildDialogs(engine::Object* canvas, UIFacadeTeamBehaviour& facade);
// A vertical scroll view over a grid of cells three to a row, under parent; gives its content.
engine::Object* BuildCellGrid(engine::Object* parent, engine::Vec2 size, engine::Vec2 position);
// The 3D contents of the default and merge roots.
void BuildStageContents(UITeam3dObjectsBehaviour& roots);

// The tutorial steps the team screen hosts, each pointing at its control.
void BuildTutorialBinders(TeamSceneBehaviour& scene, UIFacadeTeamBehaviour& facade);

}  // namespace Pellmora::Team::TeamViewBuilders
