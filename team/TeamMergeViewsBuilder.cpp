// The merge views, their result views and the 3D contents of the team screen's stage.
#include <string>

#include "art/ModelMesh.h"
#include "art/Painter.h"
#include "engine/anim/Animation.h"
#include "engine/render/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "shell/IconTemplates.h"
#include "shell/SceneObjectExtensions.h"
#include "team/TeamUiKit.h"
#include "team/TeamViewBuilders.h"
#include "team/UIMergeResultAnimation.h"
#include "team/UnitIconCells.h"

namespace Pellmora::Team::TeamViewBuilders {

using namespace TeamUiKit;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// The places on the altar, used for the painted grounds as well as for the cells over them, so
// that both stay aligned. The base is on top with the materials lower to the left and right.
constexpr Vec2 BaseAt{0, 250};
constexpr Vec2 MaterialAt[] = {{-150, 140}, {150, 140}};
// The colours of the rank labels and frames, rank 1 to 5.
const Color RankColors[] = {Color::FromRgb(0xE8ECF5), Color::FromRgb(0x7BE08A), Color::FromRgb(0x6EC3FF),
                            Color::FromRgb(0xC08CFF), Color::FromRgb(0xFFD23F)};

// An empty place of the altar, with its caption, under where a chosen cell shows.
void AltarPlace(engine::Object* view, const std::string& name, const std::string& caption, Vec2 at, Vec2 size) {
    // The ground stays active all the time. Its caption is what shows while the cell above it is
    // hidden.
    auto* ground = Node(name, view, size, at);
    PanelImage(ground, size, 22, Color(1, 1, 1, 0.22f), Color(1, 1, 1, 0.12f), Color(0, 0, 0, 0.2f));
    Label(ground, "Caption", caption, 14, {size.x - 20, 22}, {0, 0}, Color(1, 1, 1, 0.75f));
}

// Prepares a freshly built cell for the altar and returns it, so the call can be nested in an
// assignment. Cell is a template parameter because equipment and minions use different cell
// classes with the same base calls.
template <class Cell>
Cell* AltarCell(Cell* cell, Vec2 at, float scale) {
    // The altar's place is its ground; the cell's own stays clear but takes the taps.
    if (auto* ground = cell->GetObject().template GetComponent<engine::Image>()) ground->SetColor(Color(0, 0, 0, 0));
    cell->GetObject().template GetComponent<engine::RectTransform>()->anchoredPosition = at;
    cell->GetTransform().SetLocalScale({scale, scale, 1});
    // Hidden from the start, as no unit has been chosen yet; until it is activated the captioned
    // place below is seen.
    cell->GetObject().SetActive(false);
    return cell;
}

// Builds what the equipment and the minion merge views have in common. Cell is deduced from the
// build function, and View can be any class with the fields that are filled here, so a new merge
// view has to offer the same names.
template <class View, class Cell>
void MergeFrame(engine::Object* view, View& ui, Cell* (*build)(engine::Object*, const std::string&),
                const std::string& title, Color top, Color bottom, const std::string& hint2) {
    TitleRibbon(view, title, top, bottom);
    ui.ButtonBack = BackButton(view);
    AltarPlace(view, "BaseGround", "BASE", BaseAt, {122, 146});
    AltarPlace(view, "MaterialGround0", "MATERIAL", MaterialAt[0], {108, 130});
    AltarPlace(view, "MaterialGround1", "MATERIAL", MaterialAt[1], {108, 130});
    ui.BaseIcon = AltarCell(build(view, "BaseIcon"), BaseAt, 0.82f);
    // The left material goes in first, so index 0 of the list is MaterialAt[0] and index 1 the
    // right one.
    ui.SacrificedIcons.push_back(AltarCell(build(view, "Material0"), MaterialAt[0], 0.72f));
    ui.SacrificedIcons.push_back(AltarCell(build(view, "Material1"), MaterialAt[1], 0.72f));
    ui.TextMeshDescription1 = Label(view, "Description1", "Choose one to rank up.", 20, {500, 30}, {0, 52},
                                    Color::White());
    // Shares its place with the first description, so the two can be read only one at a time.
    ui.TextMeshDescription2 = Label(view, "Description2", hint2, 20, {500, 30}, {0, 52}, Color::White());
    ui.ButtonMerge = TextButton(view, "ButtonMerge", "MERGE", {240, 66}, {0, -6}, Palette::Purple1, Palette::Purple2,
                                Palette::PurpleLip);
}

// Returns the cell grid and not the panel around it, because the callers add their list component
// to the object that holds the cells.
engine::Object* MergeListPanel(engine::Object* view) {
    auto* panel = Node("ListPanel", view, {516, 420}, {0, -262});
    PanelImage(panel, {516, 420}, 26, Palette::Night1, Palette::Night2, Palette::NightLip);
    return BuildCellGrid(panel, {496, 400}, {0, 0});
}

// Builds a whole result view for either kind of unit. The view component receives the parts that
// show data, and the animation driver receives the objects to be moved, often the same ones or
// their holders. View does not appear among the arguments, so callers must name it explicitly.
template <class View, class Icon>
View* ResultView(engine::Object* canvas, const std::string& name, Icon* (*build)(engine::Object*, const std::string&)) {
    auto* view = Stretch(name, canvas);
    auto* ui = view->template AddComponent<View>();
    auto* shade = Stretch("Shade", view);
    // The whole screen is the tap that returns.
    auto* shadeImage = Fill(shade, Color(0.02f, 0.02f, 0.1f, 0.2f), true);
    // The button needs a graphic to react to touches, and the full-screen shade serves as that.
    shade->AddComponent<engine::Button>()->targetGraphic = engine::Handle<engine::Graphic>(shadeImage);
    Label(view, "Caption", "RANK UP!", 48, {480, 64}, {0, 300}, Palette::Gold1);

    auto* driver = view->template AddComponent<UIMergeResultAnimation>();
    auto* anim = view->template AddComponent<engine::Animation>();
    // The clip has a name and a length but an empty last list. View and driver are given the same
    // animation component, so both refer to one playback.
    anim->clips = {engine::ClipDesc{"Merge", UIMergeResultAnimation::Length, false, {}}};
    anim->clip = "Merge";
    // Without this the animation would start by itself as soon as the view is shown, before it has
    // been asked to play.
    anim->playAutomatically = false;
    ui->Animation = anim;
    driver->Clip = anim;

    // Sets the size of an icon and passes it on, which lets the build call and the assignment stay
    // on one line. The position is left alone.
    auto place = [&](Icon* icon, Vec2 size) {
        auto* rect = icon->GetObject().template GetComponent<engine::RectTransform>();
        rect->sizeDelta = size;
        return icon;
    };
    // Offsets for the base, the left material and the right material, in that order. The driver's
    // Gathering list below is filled in the same order, so an entry in one belongs to the entry
    // with the same index in the other.
    const Vec2 from[] = {{0, 230}, {-170, 40}, {170, 40}};
    auto* gather = Node("Gather", view, {10, 10}, {0, 90});
    // The three icons hang from a node at (0, 90), the same point at which the flash and the
    // merged item are placed, so the pieces meet where the result appears.
    ui->BaseItem = place(build(gather, "BaseItem"), {150, 150});
    ui->MaterialItems.push_back(place(build(gather, "Material0"), {120, 120}));
    ui->MaterialItems.push_back(place(build(gather, "Material1"), {120, 120}));
    driver->Gathering = {&ui->BaseItem->GetObject(), &ui->MaterialItems[0]->GetObject(),
                         &ui->MaterialItems[1]->GetObject()};
    driver->GatherFrom = {from[0], from[1], from[2]};

    auto* flash = Node("Flash", view, {320, 320}, {0, 90});
    // Twenty circles with radii from 80 down to 4 overlap, so the light is strongest in the middle
    // and thins out to the rim.
    art::Painter p(160, 160);
    for (int r = 80; r > 0; r -= 4) p.FillCircle({80, 80}, static_cast<float>(r), Color(1, 1, 0.9f, 0.06f));
    // The sprite is made from the painted texture on each call, unlike the hero panel's spotlight,
    // which is kept in a static.
    driver->Flash = engine::ui::AddImage(flash, engine::Sprite::Create(p.ToTexture("TeamMergeFlash"), "TeamMergeFlash"));
    flash->SetActive(false);

    auto* mergedHolder = Node("Merged", view, {220, 220}, {0, 90});
    // The driver gets the holder and the view gets the icon inside it. Whatever is done to the
    // holder's transform leaves the size set on the icon untouched.
    ui->MergedItem = place(build(mergedHolder, "MergedItem"), {220, 220});
    driver->Merged = mergedHolder;

    auto* names = Node("Names", view, {500, 60}, {0, -90});
    // A dark plate keeps the name in its rank's colour readable over the light rays.
    PanelImage(names, {460, 60}, 28, Color(0.08f, 0.07f, 0.22f, 0.72f), Color(0.05f, 0.04f, 0.16f, 0.72f),
               Color(0, 0, 0, 0.35f));
    // Five labels lie on the same spot, one for each rank colour, and all start empty. With
    // RankColors running from rank 1, rank 3 belongs to index 2.
    for (int i = 0; i < 5; ++i) {
        engine::Text* t = Label(names, "Name" + std::to_string(i), "", 36, {500, 56}, {0, 0}, RankColors[i]);
        ui->Names.push_back(t);
    }
    driver->NameRoot = names;
    auto* stars = Node("Stars", view, {260, 50}, {0, -150});
    for (int i = 0; i < 5; ++i) {
        // The stars are 50 apart and centred: -100, -50, 0, 50 and 100. The view keeps the images
        // and the driver the holders, both from left to right.
        auto* holder = Node("Star" + std::to_string(i), stars, {48, 48}, {-100.f + 50.f * static_cast<float>(i), 0});
        ui->Stars.push_back(engine::ui::AddImage(holder, StarSprite(48, Palette::Star)));
        driver->Stars.push_back(holder);
    }
    ui->TapToReturnText = Label(view, "TapToReturn", "Tap to return", 26, {400, 40}, {0, -330}, Color::White());
    driver->Hint = &ui->TapToReturnText->GetObject();
    return ui;
}

// These small functions have exactly the signature that the build parameters of MergeFrame and
// ResultView expect, so their addresses can be passed directly.
CharacterIcon* BuildCharacter(engine::Object* parent, const std::string& name) {
    return IconTemplates::BuildCharacterIcon(parent, name);
}
CommonIcon* BuildCommon(engine::Object* parent, const std::string& name) {
    return IconTemplates::BuildCommonIcon(parent, name);
}
UIEquipIconBehaviour* EquipCell(engine::Object* parent, const std::string& name) {
    return UnitIconCells::BuildEquipCell(parent, name);
}
UIMinionIconBehaviour* MinionCell(engine::Object* parent, const std::string& name) {
    return UnitIconCells::BuildMinionCell(parent, name);
}

// Turns its object slowly about its own axis.
class TeamStageSpin : public engine::Component {
public:
    // By default 20 degrees a second around z, which makes a full turn in 18 seconds. A negative
    // value turns the other way.
    Vec3 degreesPerSecond{0, 0, 20};

protected:
    void Update() override {
        engine::Transform& t = GetTransform();
        // The step is multiplied on the right, so it turns around the object's own axes and not
        // its parent's. Scaling by the frame time keeps the speed independent of the frame rate: a
        // frame of 0.05 seconds adds 1 degree at the default speed.
        t.SetLocalRotation(t.LocalRotation() * engine::Quat::Euler(degreesPerSecond * engine::Time::DeltaTime()));
    }
};

// Makes an object with its own material and mesh under parent. The geometry is moved out of the
// mesh argument, so the caller must not use that mesh again after the call.
engine::Object* Piece(const std::string& name, engine::Object* parent, art::ModelMesh& mesh, bool unlit,
                      Vec3 position) {
    auto* o = engine::Object::Create(name, parent);
    o->GetTransform().SetLocalPosition(position);
    auto material = engine::MakeMaterial(Color::White(), name);
    material->SetUnlit(unlit);
    o->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh.mesh)), material);
    return o;
}

// Rings and gems turning around a point of the screen, facing the camera.
void MagicCircle(engine::Object* root, Vec2 at, Color ring, Color gem) {
    auto* centre = engine::Object::Create("MagicCircle", root);
    // One unit further from the camera than the plane at z = 0, so it lies at z = 1. StagePoint
    // widens the offset to match, and the circle still appears at the requested point of the
    // screen.
    centre->GetTransform().SetLocalPosition(StagePoint(at, StageDistance + 1));
    art::ModelMesh rings;
    // Turned by 90 degrees around x to stand upright and face the camera; the ring on the
    // pedestal, which lies flat, has no such turn.
    rings.Torus({0, 0, 0}, 0.95f, 0.035f, ring, {90, 0, 0});
    rings.Torus({0, 0, 0}, 0.78f, 0.02f, ring, {90, 0, 0});
    for (int i = 0; i < 6; ++i) {
        // Six small diamonds, 60 degrees apart, in the gap between the two rings of radius 0.78
        // and 0.95. The second one is at about (0.435, 0.753).
        const float a = static_cast<float>(i) * 60.f * engine::math::Deg2Rad;
        rings.Box({std::cos(a) * 0.87f, std::sin(a) * 0.87f, 0}, {0.12f, 0.12f, 0.02f}, ring, {0, 0, 45});
    }
    Piece("Rings", centre, rings, true, {})->AddComponent<TeamStageSpin>();
    art::ModelMesh gems;
    for (int i = 0; i < 4; ++i) {
        // The gems start at 45 degrees and stand outside the larger ring, slightly nearer to the
        // camera. They are separate from the rings because they are lit and turn at another speed.
        const float a = (45.f + static_cast<float>(i) * 90.f) * engine::math::Deg2Rad;
        gems.Gem({std::cos(a) * 1.12f, std::sin(a) * 1.12f, -0.2f}, {0.1f, 0.15f, 0.1f}, gem);
    }
    auto* gemObject = Piece("Gems", centre, gems, false, {});
    // The sign is opposite to the default of the rings, so gems and rings turn against each other.
    gemObject->AddComponent<TeamStageSpin>()->degreesPerSecond = {0, 0, -12};
}

// Rays of light turning behind a result.
void LightRays(engine::Object* root, Vec2 at, Color color) {
    auto* centre = engine::Object::Create("Rays", root);
    // Two units behind the plane at z = 0, one more than the magic circle uses.
    centre->GetTransform().SetLocalPosition(StagePoint(at, StageDistance + 2));
    art::ModelMesh rays;
    for (int i = 0; i < 12; ++i) {
        const float deg = static_cast<float>(i) * 30.f;
        const float a = deg * engine::math::Deg2Rad;
        // Each beam is 4 long with its middle 2.2 from the centre, so it runs from 0.2 to 4.2 and
        // leaves a small gap in the middle. Turning the box by the same angle that places it makes
        // it point outwards. Even beams are a little darker, so neighbours can be told apart.
        rays.Box({std::cos(a) * 2.2f, std::sin(a) * 2.2f, 0}, {4.f, 0.32f, 0.01f}, i % 2 ? color : color * 0.85f,
                 {0, 0, deg});
    }
    Piece("Beams", centre, rays, true, {})->AddComponent<TeamStageSpin>()->degreesPerSecond = {0, 0, 14};
}

}  // namespace

UIMergeEquipBehaviour* BuildMergeEquipView(engine::Object* canvas, UIFacadeTeamBehaviour& facade) {
    auto* view = Stretch("EquipMerge", canvas);
    auto* ui = view->AddComponent<UIMergeEquipBehaviour>();
    MergeFrame(view, *ui, &EquipCell, "MERGE ITEMS", Palette::Blue1, Palette::Blue2, "Add two alike: same item, same rank.");
    // The list component goes on the grid object that MergeListPanel returns, next to the cells it
    // works with.
    ui->EquipItemList = MergeListPanel(view)->AddComponent<UIEquipItemListBehaviour>();
    facade.EquipMerge = ui;
    return ui;
}

UIMergeMinionBehaviour* BuildMergeMinionView(engine::Object* canvas, UIFacadeTeamBehaviour& facade) {
    auto* view = Stretch("MinionMerge", canvas);
    auto* ui = view->AddComponent<UIMergeMinionBehaviour>();
    MergeFrame(view, *ui, &MinionCell, "MERGE MINIONS", Palette::Green1, Palette::Green2,
               "Add two alike: same minion, same rank.");
    ui->MinionItemList = MergeListPanel(view)->AddComponent<UIMinionItemListBehaviour>();
    facade.MinionMerge = ui;
    return ui;
}

UIMergeEquipResultBehaviour* BuildMergeEquipResultView(engine::Object* canvas, UIFacadeTeamBehaviour& facade) {
    // Equipment results use the common icon and minion results the character icon, which is the
    // main difference between the two result views.
    auto* ui = ResultView<UIMergeEquipResultBehaviour, CommonIcon>(canvas, "EquipMergeResult", &BuildCommon);
    facade.EquipMergeResult = ui;
    return ui;
}

UIMergeMinionResultBehaviour* BuildMergeMinionResultView(engine::Object* canvas, UIFacadeTeamBehaviour& facade) {
    auto* ui = ResultView<UIMergeMinionResultBehaviour, CharacterIcon>(canvas, "MinionMergeResult", &BuildCharacter);
    facade.MinionMergeResult = ui;
    return ui;
}

// Fills the 3D roots of the stage, one for the default screen and one for each merge or result
// view. A root that is not set is skipped, so the others are still filled.
void BuildStageContents(UITeam3dObjectsBehaviour& roots) {
    if (engine::Object* root = roots.DefaultRoot.Get()) {
        // The pedestal the hero stands on.
        const Vec3 feet = StagePoint({0, 62});
        art::ModelMesh pedestal;
        // The two drums stack with their tops at -0.16 + 0.16 = 0 and -0.3 + 0.14 = -0.16. The
        // upper surface is then level with the feet point, and changing one height means moving
        // the drum below it.
        pedestal.Cylinder({0, -0.16f, 0}, 0.95f, 0.9f, 0.16f, Color::FromRgb(0x8A6BD1), {}, 24);
        pedestal.Cylinder({0, -0.3f, 0}, 1.05f, 1.0f, 0.14f, Color::FromRgb(0x5B45A0), {}, 24);
        pedestal.Torus({0, 0.0f, 0}, 0.86f, 0.03f, Color::FromRgb(0xFFD23F));
        Piece("Pedestal", root, pedestal, false, feet);
        auto* anchor = engine::Object::Create("HeroAnchor3d", root);
        // The anchor is a sibling of the pedestal at the same point, so a model placed under it
        // without an offset stands on the upper surface.
        anchor->GetTransform().SetLocalPosition(feet);
    }
    // The circle's middle at y = 200 lies between the base place at 250 and the material places at
    // 140, so it shows behind the whole altar.
    if (engine::Object* root = roots.MergeEquipRoot.Get())
        MagicCircle(root, {0, 200}, Color::FromRgb(0x7FD4FF), Color::FromRgb(0x4F8CFF));
    if (engine::Object* root = roots.MergeMinionRoot.Get())
        MagicCircle(root, {0, 200}, Color::FromRgb(0x9BF2A8), Color::FromRgb(0x3FBF5A));
    // The point (0, 90) is where ResultView puts the merged item, so the rays spread out from
    // behind it. Moving one means moving the other.
    if (engine::Object* root = roots.MergeEquipResultRoot.Get()) LightRays(root, {0, 90}, Color::FromRgb(0xBDE6FF));
    if (engine::Object* root = roots.MergeMinionResultRoot.Get()) LightRays(root, {0, 90}, Color::FromRgb(0xFFEA9A));
}

}  // namespace Pellmora::Team::TeamViewBuilders
