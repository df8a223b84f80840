/*
 * Sets up the guided first battle: what each step points at, and the villagers who flee before it.
 * Build makes the overlay, the tutorial component, invisible anchors over defender places and a
 * binder for each step, then points the steps at the HUD's buttons and those anchors. BindEditMode
 * comes after it, once the edit mode's panel exists, and fills in the steps whose buttons live
 * there. Both go through PointAt, which looks a binder up by its step, so the binders must be
 * added first. A missing button leaves its step without a finger rather than failing.
 */
#include "world/towerdefense/TowerDefenseTutorialContent.h"

#include <memory>
#include <string>
#include <vector>

#include "art/ModelMesh.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "progression/TutorialAnchorCameraLooker.h"
#include "progression/TutorialFingerAnchor.h"
#include "progression/UITutorialOverlayBuilder.h"
#include "world/towerdefense/domain/TowerDefenseModel.h"
#include "world/WorldUI.h"
#include "world/towerdefense/ui/EditModeEnhanceUI.h"
#include "world/towerdefense/ui/TargetButton.h"

namespace Pellmora::World::TowerDefense::TutorialContent {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec3;
using Presentation::TowerDefenseTutorials;
using Presentation::Waypoint;

// Under the overlay, above the HUD: the anchors are invisible, they only mark where to point.
constexpr int AnchorCanvasSortingOrder = 50;
// Width and height of the square in the anchor canvas's units, not world units, so it does not
// grow with the place on the ground.
constexpr float PlaceAnchorSize = 120;

// Appends without looking for an existing binder, so it should run once per id; PointAt changes
// the binder a lookup by id returns.
TutorialBinderPtr AddBinder(TowerDefenseTutorials& t, TutorialId id) {
    auto binder = std::make_shared<TutorialBinder>();
    binder->Id = id;
    t.tutorials.push_back(binder);
    return binder;
}

// Null when the button is gone, or when its target graphic is not an image. PointAt accepts that
// null, so the callers pass the result on unchecked.
engine::Image* FaceOf(const engine::Handle<engine::Button>& button) {
    engine::Button* b = button.Get();
    return b ? dynamic_cast<engine::Image*>(b->targetGraphic.Get()) : nullptr;
}

// An invisible square over a defender place, placed from the battlefield camera.
engine::Image* PlaceAnchor(TowerDefenseTutorials& t, Object* anchors, Object* place, int index) {
    // The position given here is provisional: the camera looker moves the square to where the
    // place appears on screen.
    Object* o = engine::ui::CreateRect("PlaceAnchor_" + std::to_string(index), anchors, {0.5f, 0.5f}, {0, 0},
                                       {PlaceAnchorSize, PlaceAnchorSize});
    // Fully transparent, yet a real image, because the overlay's cut-out is described by an image.
    engine::Image* image = engine::ui::AddImage(o, Color(1, 1, 1, 0));
    auto* looker = o->AddComponent<TutorialAnchorCameraLooker>();
    // Without a place the looker gets an empty handle, and the image is still created and
    // returned.
    looker->baseTarget = place ? place->GetHandle() : engine::Handle<Object>();
    t.worldAnchors.emplace_back(looker);
    return image;
}

// A villager: a small figure in work clothes, one colour each.
engine::MeshRef VillagerMesh(Color shirt, Color hair, bool hat) {
    // Each call builds a new mesh with its colours in the shapes. The figure stands with its feet
    // at y = 0 and faces +z, the side the eyes are on.
    art::ModelMesh m;
    m.detail = 0;
    const Color skin = Color::FromRgb(0xF2C9A0), trousers = Color::FromRgb(0x5B4636);
    m.Mirrored([&](float s) { m.Cylinder({s * 0.09f, 0, 0}, 0.06f, 0.055f, 0.3f, trousers); });
    m.Cylinder({0, 0.28f, 0}, 0.2f, 0.15f, 0.34f, shirt);
    m.Mirrored([&](float s) { m.Sphere({s * 0.2f, 0.42f, 0.04f}, {0.06f, 0.12f, 0.06f}, shirt, {-30, 0, s * 20}); });
    m.Sphere({0, 0.78f, 0}, {0.17f, 0.17f, 0.17f}, skin);
    m.Sphere({0, 0.86f, -0.03f}, {0.18f, 0.12f, 0.17f}, hair);
    if (hat) m.Cylinder({0, 0.9f, 0}, 0.26f, 0.12f, 0.12f, Color::FromRgb(0xD9B45A));
    m.Mirrored([&](float s) { m.Sphere({s * 0.06f, 0.79f, 0.15f}, {0.022f, 0.03f, 0.02f}, Color::FromRgb(0x2A2020)); });
    return std::make_shared<engine::Mesh>(std::move(m.mesh));
}

// One villager's route and looks. The 0.5 in the positions is the battlefield's ground height
// written out, so a change of GroundY has to be repeated here.
struct VillagerRole {
    Vec3 start;
    std::vector<Vec3> path;
    Color shirt, hair;
    bool hat;
    float speed;
};

// Turns each role into a runner and a chain of waypoints. The first role covers about 26.4 units
// from start to last point, so at a speed of 3.6 it is gone in a little over seven seconds; the
// differing speeds and starts spread the group out.
void BuildVillagers(TowerDefenseTutorials& t) {
    Object* root = Object::Create("Escapers");
    t.escaperRoot = root->GetHandle();
    const Color red = Color::FromRgb(0xD9534F), blue = Color::FromRgb(0x4F7FD9), green = Color::FromRgb(0x5CB85C),
                purple = Color::FromRgb(0x9B6BD1), orange = Color::FromRgb(0xF0A030);
    const Color brown = Color::FromRgb(0x6B4226), black = Color::FromRgb(0x2B2B2B), blond = Color::FromRgb(0xE8C170);
    // They run from the raiders' side down between the stones, through the gate and out of the
    // picture.
    const std::vector<VillagerRole> roles = {
        {{-3, 0.5f, 11.5f}, {{-3, 0.5f, 2}, {-0.6f, 0.5f, -1}, {-0.5f, 0.5f, -3}, {-1, 0.5f, -14}}, red, brown, false, 3.6f},
        {{1, 0.5f, 12.5f}, {{1, 0.5f, 2}, {0.5f, 0.5f, -1}, {0.5f, 0.5f, -3}, {1.2f, 0.5f, -14}}, blue, black, true, 3.3f},
        {{-1, 0.5f, 9.5f}, {{-1, 0.5f, 2}, {-0.2f, 0.5f, -1}, {0, 0.5f, -3}, {0, 0.5f, -14}}, green, blond, false, 3.9f},
        {{3, 0.5f, 10}, {{3, 0.5f, 2}, {0.8f, 0.5f, -1}, {0.6f, 0.5f, -3}, {2, 0.5f, -14}}, purple, brown, true, 3.1f},
        {{-3, 0.5f, 5}, {{-3, 0.5f, 1.8f}, {-0.9f, 0.5f, -0.8f}, {-0.7f, 0.5f, -3}, {-2, 0.5f, -14}}, orange, black, false, 3.4f},
    };
    // Plain white and shared by all the villagers, since their colours are in the meshes.
    auto material = engine::MakeMaterial(Color::White());
    int n = 0;
    for (const VillagerRole& role : roles) {
        Object* villager = Object::Create("Villager_" + std::to_string(n), root);
        villager->GetTransform().SetPosition(role.start);
        villager->GetTransform().SetLocalScale({1.3f, 1.3f, 1.3f});
        // The mesh sits on a child, leaving the villager's own object to the agent that moves it.
        Object* body = Object::Create("Body", villager);
        body->AddComponent<engine::MeshRenderer>(VillagerMesh(role.shirt, role.hair, role.hat), material);
        auto* agent = villager->AddComponent<engine::NavMeshAgent>();
        agent->speed = role.speed;
        agent->acceleration = 20;
        agent->angularSpeed = 720;
        // The path is a string of points to run through; braking would slow the runner at each of
        // them.
        agent->autoBraking = false;
        auto* escaper = villager->AddComponent<TutorialEscapeCharacter>();
        int k = 0;
        for (const Vec3& p : role.path) {
            // Created under the common root, not under the villager, or the points would move
            // along with the runner and never be reached.
            Object* w = Object::Create("Waypoint_" + std::to_string(n) + "_" + std::to_string(k++), root);
            w->GetTransform().SetPosition(p);
            // The order of this list is the order of the path.
            escaper->waypoints.push_back(w->AddComponent<Waypoint>());
        }
        t.escaperTable.emplace_back(escaper);
        ++n;
    }
}

}  // namespace

// Both the field's view and the HUD may be null. Then the anchors have no target or the HUD steps
// get no finger, but the component and its binders are still complete.
TowerDefenseTutorials* Build(const BattleArenaContent::Field& field, WorldUI* hud) {
    UITutorialBehaviour* overlay = BuildTutorialOverlay();
    Object* tutorialObject = Object::Create("TowerDefenseTutorials");
    auto* t = tutorialObject->AddComponent<TowerDefenseTutorials>();
    t->uiTutorial = engine::Handle<UITutorialBehaviour>(overlay);
    t->tutorialCanvas = overlay->TutorialCanvas;
    t->worldUI = engine::Handle<WorldUI>(hud);
    if (field.view) {
        // The hero runs up the road through the gate to his own place.
        if (Object* heroPlace = field.view->defenderPlaces[Domain::TowerDefenseModel::HeroDefenderIndex]) {
            // The x and z come from the hero's place, while the height is set to the ground's. The
            // run starts five units lower in z, on the camera's side, and goes straight up to the
            // place.
            const Vec3 p = heroPlace->GetTransform().Position();
            t->heroTowerPos = {p.x, 0.5f, p.z};
            t->heroRunStartPos = {p.x, 0.5f, p.z - 5};
        }
    }

    Object* anchorCanvas = Object::Create("TutorialAnchors");
    // The rect is added and stretched before the canvas, so the anchors under it have the full
    // screen to be placed in.
    anchorCanvas->AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = anchorCanvas->AddComponent<engine::Canvas>();
    canvas->sortingOrder = AnchorCanvasSortingOrder;
    Object* anchors = engine::ui::CreateStretched("Anchors", anchorCanvas);
    // The index is not checked, so it has to be a valid defender place. Every call makes another
    // anchor, so it is called once for each place a step needs.
    auto place = [&](int index) {
        Object* p = field.view ? field.view->defenderPlaces[static_cast<size_t>(index)] : nullptr;
        return PlaceAnchor(*t, anchors, p, index);
    };

    // Every step of the first battle has a binder; those without a finger only speak.
    for (TutorialId id : {TutorialId::TdWorldEscapingPeople, TutorialId::TdWorldComingFirstEnemy,
                          TutorialId::TdWorldAboutTowerDefense, TutorialId::TdWorldTapToEditButton1,
                          TutorialId::TdWorldRelocateMode, TutorialId::TdMinionSelectFirst, TutorialId::TdWorldTapToOkButton,
                          TutorialId::TdWorldLetsDefeatFirstEnemy, TutorialId::TdWorldTapToEditButton2,
                          TutorialId::TdWorldTapToUpgradeButton, TutorialId::TdWorldTapToUpgradeOkButton,
                          TutorialId::TdWorldLetsDefeat3Enemies, TutorialId::TdWorldTapToStoreButton,
                          TutorialId::TdWorldTapToEditButton3, TutorialId::TdWorldTapToLayoutAgainButton,
                          TutorialId::TdMinionSelectGotByGacha, TutorialId::TdWorldTapToEndLayoutAgainButton})
        AddBinder(*t, id);

    // Three separate steps ask for the same edit button, so its face is looked up once and used
    // for all of them.
    engine::Image* edit = hud ? FaceOf(hud->_editModeButton) : nullptr;
    for (TutorialId id : {TutorialId::TdWorldTapToEditButton1, TutorialId::TdWorldTapToEditButton2,
                          TutorialId::TdWorldTapToEditButton3})
        PointAt(*t, id, edit);
    PointAt(*t, TutorialId::TdWorldTapToStoreButton, hud ? FaceOf(hud->_shopButton) : nullptr);
    // The anchor over a place has no label to put a finger beside, so the finger goes to its
    // middle.
    PointAt(*t, TutorialId::TdWorldRelocateMode, place(TowerDefenseTutorials::FirstMinionPlace), FingerOn::Middle);
    PointAt(*t, TutorialId::TdWorldTapToLayoutAgainButton, place(TowerDefenseTutorials::DrawnMinionPlace), FingerOn::Middle);
    // The minion panel cuts out the icon to choose when it opens.
    for (TutorialId id : {TutorialId::TdMinionSelectFirst, TutorialId::TdMinionSelectGotByGacha})
        if (TutorialBinderPtr b = TutorialBinderExtension::Find(&t->tutorials, id))
            b->UnMaskAnchors = std::vector<TutorialAnchorPtr>{std::make_shared<TutorialAnchor>()};

    BuildVillagers(*t);
    return t;
}

// Expects the component Build returned, with its binders in place. The overlay is bound even if
// the edit mode has no enhance panel; only the pointing at that panel's buttons is left out.
void BindEditMode(TowerDefenseTutorials& tutorials, const UI::EditModeSceneObjects& editMode) {
    // The function below is kept by the edit mode and may run after the tutorial component is
    // destroyed. Through the handle it then returns an empty list instead of reading a dead
    // object.
    engine::Handle<TowerDefenseTutorials> self(&tutorials);
    editMode.BindTutorial(tutorials.uiTutorial.Get(), tutorials.tutorialCanvas.Get(), tutorials.tutorialCamera.Get(), [self] {
        TowerDefenseTutorials* t = self.Get();
        return t ? t->DataTable() : TutorialBinderList{};
    });
    UI::EditModeEnhanceUI* enhance = editMode.enhance;
    if (!enhance) return;
    // One OK button closes three different steps, so all three point at the same face.
    engine::Image* ok = FaceOf(enhance->okButton);
    for (TutorialId id : {TutorialId::TdWorldTapToOkButton, TutorialId::TdWorldTapToUpgradeOkButton,
                          TutorialId::TdWorldTapToEndLayoutAgainButton})
        PointAt(tutorials, id, ok);
    // The level-up asked for is the starting minion's, on its place.
    if (UI::TargetButtonGroup* group = enhance->targetButtonGroup.Get())
        if (UI::TargetButton* button = group->AllTargetButtons()[TowerDefenseTutorials::FirstMinionPlace].Get())
            PointAt(tutorials, TutorialId::TdWorldTapToUpgradeButton, FaceOf(button->levelUpButton));
}

// Gives a step its cut-out and its finger. If the step has no binder or the image is null, it
// returns early and the step keeps what it had.
void PointAt(TowerDefenseTutorials& tutorials, TutorialId step, engine::Image* image, FingerOn finger) {
    TutorialBinderPtr binder = TutorialBinderExtension::Find(&tutorials.tutorials, step);
    if (!binder || !image) return;
    auto anchor = std::make_shared<TutorialAnchor>();
    anchor->SetUnMaskImage(image);
    // Replaces the list instead of adding to it, so when a step is pointed twice the last call
    // wins and a single cut-out remains.
    binder->UnMaskAnchors = std::vector<TutorialAnchorPtr>{anchor};
    // Middle uses the image's own object; otherwise the finger gets an anchor beside the button's
    // label, so the text stays readable.
    engine::Object* at = finger == FingerOn::Middle ? &image->GetObject() : FingerAnchorBesideLabel(*image);
    binder->FingerAnchor = at->GetHandle();
}

}  // namespace Pellmora::World::TowerDefense::TutorialContent
