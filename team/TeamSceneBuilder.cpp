/*
 * Builds the whole team scene in code and registers it with the engine under its scene name. The
 * facade is the shared state: builders store what they make in it, and later steps and the
 * controller read it from there. The order of calls matters for two reasons. Children added to the
 * canvas later draw over earlier ones, and a step that reads a facade field must follow the one
 * that fills it. The controller comes last, once the facade is complete.
 */
#include "team/TeamSceneBuilder.h"

#include <string>

#include "art/ArtKit.h"
#include "art/Painter.h"
#include "data/MasterManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "progression/HeaderBuilder.h"
#include "progression/UITutorialOverlayBuilder.h"
#include "shell/HapticButton.h"
#include "shell/SceneID.h"
#include "shell/SceneObjectExtensions.h"
#include "team/TeamSceneBehaviour.h"
#include "team/TeamUiKit.h"
#include "team/TeamViewBuilders.h"
#include "team/UnitIconCells.h"

namespace Pellmora::Team {
namespace {

using namespace TeamUiKit;
using engine::Color;

// The picture is painted at 54 by 96 and stretched over the canvas. A smooth gradient with faint
// circles bears the enlarging and keeps the texture small.
void BuildBackground(engine::Object* canvas) {
    auto* background = Stretch("Background", canvas);
    art::Painter sky(54, 96);
    sky.FillRoundRectGradient({0, 0, 54, 96}, 0, Color::FromRgb(0x4CC9F0), Color::FromRgb(0x3A0CA3));
    // Soft light spots, as of a hall lit from above.
    sky.FillCircle({10, 20}, 9, Color(1, 1, 1, 0.06f));
    sky.FillCircle({44, 34}, 12, Color(1, 1, 1, 0.05f));
    sky.FillCircle({24, 70}, 14, Color(1, 1, 1, 0.04f));
    // Catches taps: the world below takes none while the team is open.
    engine::ui::AddImage(background, engine::Sprite::Create(sky.ToTexture("TeamBackground"), "TeamBackground"), true);
}

// The stage: a camera looking along +z at the 3D roots, drawing only the UI layer into a
// texture that a picture over the background shows; the views draw over it.
void BuildStage(engine::Object* root, engine::Object* canvas, UIFacadeTeamBehaviour& facade) {
    auto* stage = engine::Object::Create("Stage", root);
    auto* cameraObject = engine::Object::Create("StageCamera", stage);
    cameraObject->GetTransform().SetPosition(TeamViewBuilders::StageCameraPosition());
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = TeamViewBuilders::StageFieldOfView;
    camera->cullingMask = engine::LayerMask::Bit(engine::Layers::UI);
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // Cleared to full transparency, so the background shows wherever no model is drawn.
    camera->backgroundColor = Color(0, 0, 0, 0);
    camera->depth = 10;
    // Has the 9:16 shape of the background. The picture below is stretched over the canvas, so
    // models look distorted when the canvas has another shape.
    camera->targetTexture = std::make_shared<engine::RenderTexture>(540, 960);
    facade.Camera3d = camera;

    auto* picture = Stretch("Stage3d", canvas);
    auto* raw = picture->AddComponent<engine::RawImage>();
    // Camera and picture share one texture: what the camera draws appears in the canvas without a
    // copy.
    raw->renderTexture = camera->targetTexture;
    raw->raycastTarget = false;

    auto* roots3d = engine::Object::Create("Root3d", stage);
    auto* roots = roots3d->AddComponent<UITeam3dObjectsBehaviour>();
    // SwitchActiveUI turns on one of these roots at a time, by the TeamUI3dType of the view.
    roots->DefaultRoot = engine::Object::Create("DefaultRoot", roots3d);
    roots->MergeEquipRoot = engine::Object::Create("MergeEquipRoot", roots3d);
    roots->MergeEquipResultRoot = engine::Object::Create("MergeEquipResultRoot", roots3d);
    roots->MergeMinionRoot = engine::Object::Create("MergeMinionRoot", roots3d);
    roots->MergeMinionResultRoot = engine::Object::Create("MergeMinionResultRoot", roots3d);
    TeamViewBuilders::BuildStageContents(*roots);
    // Comes after the contents are built, because the stage camera draws the UI layer alone.
    // Objects added to the stage later need that layer set for themselves, or they stay unseen.
    SceneObjectExtensions::SetLayer(stage, engine::Layers::UI);
    // All roots start off; the first SwitchActiveUI turns on the one its view needs.
    roots->SetActiveAll(false);
    facade.Root3d = roots;
}

// Builds the short message that ShowOverlayText fills and fades through the canvas group. It
// starts hidden and lets taps through to the view beneath it.
void BuildOverlay(engine::Object* canvas, UIFacadeTeamBehaviour& facade) {
    auto* overlayObject = Node("Overlay", canvas, {460, 64}, {0, -40});
    auto* overlay = overlayObject->AddComponent<UITeamOverlay>();
    overlay->Group = overlayObject->AddComponent<engine::CanvasGroup>();
    overlay->Group->blocksRaycasts = false;
    PanelImage(overlayObject, {460, 64}, 30, Color(0.1f, 0.1f, 0.18f, 0.9f), Color(0.05f, 0.05f, 0.12f, 0.9f),
               Color(0, 0, 0, 0.5f));
    overlay->TextMesh = Label(overlayObject, "Text", "", 24, {440, 52}, {0, 2}, Color::White());
    overlayObject->SetActive(false);
    facade.Overlay = overlay;
}

}  // namespace

TeamSceneBehaviour* BuildTeamScene(engine::Scene&) {
    // Opened straight from the command line there was no splash to load the tables or to make
    // the cell factories; the scene then makes its own.
    art::RegisterArtKit();
    MasterManager& masters = MasterManager::Instance();
    // A missing hero table is taken as the sign that no tables are loaded, so they are not loaded
    // twice.
    if (!masters.HeroMaster()) masters.LoadMasters();

    auto* root = engine::Object::Create("TeamScene");
    // Factories that already exist are kept. New ones must be in place before the view builders
    // run, since those make unit cells.
    if (!CharacterIconFactory::Instance()) UnitIconCells::CreateCharacterIconFactory(root);
    if (!EquipCommonIconFactory::Instance()) UnitIconCells::CreateEquipCommonIconFactory(root);
    auto* facade = root->AddComponent<UIFacadeTeamBehaviour>();

    auto* canvasObject = engine::Object::Create("TeamCanvas", root);
    engine::ui::Place(canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10;  // over the world's HUD when opened on top of it
    facade->Canvas = canvas;

    BuildBackground(canvasObject);
    BuildStage(root, canvasObject, *facade);

    using namespace TeamViewBuilders;
    BuildHeroPanel(canvasObject, *facade);
    BuildTopView(canvasObject, *facade);
    BuildHeroDetailView(canvasObject, *facade);
    // Joins two separately built parts, so BuildStage and BuildHeroPanel must both have run. The
    // anchor is found by its name, which has to match the one used in the stage contents.
    if (UITeamHeroModelBehaviour* model = facade->HeroWithEquipSlot->HeroModel.Get())
        model->Anchor3d = facade->Root3d->DefaultRoot->FindChild("HeroAnchor3d");
    BuildMinionEditView(canvasObject, *facade);
    BuildJoinPositionView(canvasObject, *facade);
    BuildMergeEquipView(canvasObject, *facade);
    BuildMergeMinionView(canvasObject, *facade);
    BuildMergeEquipResultView(canvasObject, *facade);
    BuildMergeMinionResultView(canvasObject, *facade);
    BuildDialogs(canvasObject, *facade);
    // The builders leave their views active. With all of them off, the controller's first
    // SwitchActiveUI shows just the one it wants. The loop has no null check, so each view listed
    // must have been built above.
    for (engine::Component* view :
         std::initializer_list<engine::Component*>{facade->Top.Get(), facade->HeroDetail.Get(), facade->MinionEdit.Get(),
                                                   facade->MinionSelectJoinPos.Get(), facade->EquipMerge.Get(),
                                                   facade->MinionMerge.Get(), facade->EquipMergeResult.Get(),
                                                   facade->MinionMergeResult.Get()})
        view->GetObject().SetActive(false);

    // Built after the views so that it draws over them, and the overlay text after it in turn. The
    // tutorial is built under the root and not under this canvas.
    facade->Header = Header::BuildHeader(canvasObject, true);
    BuildOverlay(canvasObject, *facade);
    facade->Tutorial = BuildTutorialOverlay(root);

    // An object with no picture of its own, there for ButtonHaptic to trigger from code.
    auto* haptic = engine::Object::Create("CommonHapticButton", root);
    haptic->AddComponent<engine::Button>();
    auto* hapticButton = haptic->AddComponent<Vantorel::Ossery::Haptics::HapticButton>();

    auto* controller = root->AddComponent<TeamSceneBehaviour>();
    // The handles must be set before Start runs, as the loop begins there and reads the facade at
    // once.
    controller->uiFacade = facade;
    controller->commonHapticButton = hapticButton;
    BuildTutorialBinders(*controller, *facade);
    return controller;
}

void RegisterTeamScene(engine::Engine& engine) {
    // The returned controller is dropped here, as it belongs to the scene's root object; direct
    // callers of BuildTeamScene can use it.
    engine.RegisterScene(ToString(SceneID::TeamUI), [](engine::Scene& scene) { BuildTeamScene(scene); });
}

}  // namespace Pellmora::Team
