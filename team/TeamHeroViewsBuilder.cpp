// The hero panel, the top view and the hero enhance view.
#include <cmath>
#include <string>

#include "art/Painter.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuild.h"
#include "shell/IconBase.h"
#include "shell/IconTemplates.h"
#include "team/TeamUiKit.h"
#include "team/TeamViewBuilders.h"
#include "team/UnitIconCells.h"

namespace Pellmora::Team::TeamViewBuilders {

using namespace TeamUiKit;
using engine::Color;
using engine::Vec2;

namespace {

// Builds three team views in code and fills the facade with handles to them. The hero panel comes
// first: it owns the six equipment cells, the power capsule and the hero model, and stores itself
// in the facade. The top view and the hero enhance view then read it from there and share it
// instead of building their own. Each builder lays out its objects, wires them into a behaviour's
// fields, stores that behaviour in the facade and returns it. The stage functions turn screen
// offsets into points before the 3D camera.
constexpr float SlotScale = 0.62f;

// Where slot i sits in the hero panel: swords, amulets and rings on the left, the rest right.
Vec2 SlotPosition(int i) {
    // Slots 0 to 2 go down the left column and 3 to 5 down the right, at heights 105, 0 and -105.
    // Slot 4 gives x = 200 and, with 4 % 3 = 1, y = 0.
    const float x = i < 3 ? -200.f : 200.f;
    return {x, 105.f - 105.f * static_cast<float>(i % 3)};
}

// A cell over a painted ground: its own ground goes clear but still takes the taps.
void ClearGround(engine::Object& cell) {
    // Only the colour changes. The Image component stays on the cell, since removing it would also
    // remove what the taps land on.
    if (auto* ground = cell.GetComponent<engine::Image>()) ground->SetColor(Color(0, 0, 0, 0));
}

}  // namespace

// World units covered by one pixel at StageDistance. Half the field of view and the distance give
// half the visible height; doubled, that is the whole height, shared out over 960 pixels. The
// angle is in degrees, so it is converted before the tangent.
float StageUnitsPerPixel() {
    return 2.f * StageDistance * std::tan(StageFieldOfView * 0.5f * engine::math::Deg2Rad) / 960.f;
}

// Finds the world point that appears at a pixel offset from the screen centre, depth units in
// front of the stage camera. The visible area grows in proportion to depth, so the scale does too:
// at twice StageDistance one pixel spans twice as many units, and z comes out as StageDistance. At
// depth StageDistance the point lies on z = 0.
engine::Vec3 StagePoint(Vec2 screenOffset, float depth) {
    const float k = StageUnitsPerPixel() * depth / StageDistance;
    return {screenOffset.x * k, StageY + screenOffset.y * k, depth - StageDistance};
}

// Must agree with StagePoint, which measures depth from this z and centres its offsets on StageY.
engine::Vec3 StageCameraPosition() { return {0, StageY, -StageDistance}; }

// Builds the panel shared by the top and hero enhance views. Run it before either of them, because
// they take the panel and its cells from the facade.
UIHeroWithEquipSlotBehaviour* BuildHeroPanel(engine::Object* canvas, UIFacadeTeamBehaviour& facade) {
    auto* panelObject = Node("HeroWithEquipSlot", canvas, {540, 330}, {0, 160});
    auto* panel = panelObject->AddComponent<UIHeroWithEquipSlotBehaviour>();

    auto* equips = Stretch("CurrentEquips", panelObject);
    // The equipment and the spotlight hang under this one object, while the power capsule and the
    // hero model are its siblings, so hiding it leaves those two visible.
    panel->CurrentEquipRootObject = equips;
    // A soft spotlight where the hero stands.
    auto* glow = Node("Spotlight", equips, {300, 300}, {0, 10});
    // Painted on the first call and reused afterwards, as the static outlives the scene. The radii
    // run from 75 down to 3 in steps of 3, which makes 25 faint circles: the centre lies under all
    // of them and the rim under one, hence the soft edge.
    static engine::SpriteRef spot = [] {
        art::Painter p(150, 150);
        for (int r = 75; r > 0; r -= 3) p.FillCircle({75, 75}, static_cast<float>(r), Color(1, 1, 0.85f, 0.018f));
        return engine::Sprite::Create(p.ToTexture("TeamSpotlight"), "TeamSpotlight");
    }();
    engine::ui::AddImage(glow, spot);
    for (int i = 0; i < 6; ++i) {
        const Vec2 at = SlotPosition(i);
        // The ground and the cell are siblings under equips, and the ground is added first so that
        // the cell draws over it.
        auto* ground = Node("SlotGround" + std::to_string(i), equips, {100, 112}, at);
        PanelImage(ground, {100, 112}, 20, Color::FromRgb(0x5B6BBF, 0.85f), Color::FromRgb(0x3B4A9A, 0.85f),
                   Color::FromRgb(0x1E2766, 0.85f));
        // The kind of the slot, faint, where its item will be.
        auto* ghost = Node("Kind", ground, {60, 60}, {0, 4});
        // The sprite is looked up by slot number, Slot0 to Slot5, so the pictures must follow the
        // same order as the EquipSlot values.
        engine::ui::AddImage(ghost, IconBase::LoadIconSprite("Slot" + std::to_string(i)))->SetColor(Color(1, 1, 1, 0.35f));
        UIEquipIconBehaviour* cell = UnitIconCells::BuildEquipCell(equips, "EquipSlot" + std::to_string(i));
        ClearGround(cell->GetObject());
        // The cell sits 6 units above the middle of its ground. It is then shrunk by scale rather
        // than by size, which keeps the proportions of everything inside it.
        cell->GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = {at.x, at.y + 6};
        cell->GetTransform().SetLocalScale({SlotScale, SlotScale, 1});
        // The loop index doubles as the enum value, so EquipSlot has to number its six kinds 0 to
        // 5 in the order of SlotPosition. The push below keeps the list index equal to that number
        // as well.
        cell->SlotType = static_cast<EquipSlot>(i);
        panel->CurrentEquipIcons.push_back(cell);
    }

    auto* powerObject = Node("TeamPower", panelObject, {250, 52}, {0, -142});
    PanelImage(powerObject, {250, 52}, 24, Color(0.1f, 0.12f, 0.3f, 0.85f), Color(0.06f, 0.07f, 0.2f, 0.85f),
               Color(0, 0, 0, 0.3f));
    auto* power = powerObject->AddComponent<UITeamBattlePowerBehaviour>();
    // The capsule carries only its caption. The number is a label of each view, placed to fall on
    // the capsule: the panel is at 160, the capsule at -142 and the caption at 2, which adds up to
    // the height 20 used for TeamPower in both views.
    power->CaptionTextMesh = Label(powerObject, "Caption", "POWER", 16, {80, 40}, {-78, 2}, Palette::Gold1);
    panel->TeamBattlePower = power;

    auto* heroModel = Node("HeroModel", panelObject, {10, 10}, {0, -110});
    auto* model = heroModel->AddComponent<UITeamHeroModelBehaviour>();
    panel->HeroModel = model;
    // From here on the other two builders can find the panel.
    facade.HeroWithEquipSlot = panel;
    return panel;
}

UITeamTopBehaviour* BuildTopView(engine::Object* canvas, UIFacadeTeamBehaviour& facade) {
    auto* view = Stretch("Top", canvas);
    auto* top = view->AddComponent<UITeamTopBehaviour>();
    TitleRibbon(view, "TEAM", Palette::Purple1, Palette::Purple2);
    top->ButtonBack = BackButton(view);
    // Takes whatever the facade holds at this moment, so a panel built later would not reach this
    // view.
    top->HeroWithEquipSlot = facade.HeroWithEquipSlot;

    // The hero's portrait stands where the hero enhance screen shows the 3D hero.
    CharacterIcon* heroIcon = IconTemplates::BuildCharacterIcon(view, "HeroIcon");
    auto* iconRect = heroIcon->GetObject().GetComponent<engine::RectTransform>();
    iconRect->anchoredPosition = {0, 175};
    iconRect->sizeDelta = {170, 170};
    top->HeroIcon = heroIcon;
    top->TextMeshHeroLv = Label(view, "HeroLv", "Lv.1", 28, {160, 36}, {0, 70}, Color::White());
    top->TextMeshHeroTotalPower = Label(view, "TeamPower", "0", 28, {160, 40}, {42, 20}, Color::White(), true,
                                        engine::TextAnchor::MiddleLeft);

    engine::Button* hero = TextButton(view, "ButtonHeroUpgrade", "HERO", {240, 78}, {-128, -50}, Palette::Gold1,
                                      Palette::Gold2, Palette::GoldLip);
    top->ButtonHeroUpgrade = hero;
    // The badge is a child of the button, so it moves and hides with it.
    top->HeroLvUpIcon = Badge(&hero->GetObject(), {108, 30});
    engine::Button* minions = TextButton(view, "ButtonMinionEdit", "MINIONS", {240, 78}, {128, -50}, Palette::Green1,
                                         Palette::Green2, Palette::GreenLip);
    top->ButtonMinionEdit = minions;
    top->MinionLvUpIcon = Badge(&minions->GetObject(), {108, 30});

    // The trailing underscore is needed because union is a C++ keyword.
    auto* union_ = Node("MinionsOfUnion", view, {520, 300}, {0, -300});
    PanelImage(union_, {520, 300}, 26, Palette::Night1, Palette::Night2, Palette::NightLip);
    Label(union_, "Caption", "DEFENDERS", 20, {240, 28}, {0, 128}, Color::FromRgb(0xE0E7FF));
    for (int i = 0; i < 8; ++i) {
        // Two rows of four, 126 apart, centred on zero: x runs -189, -63, 63, 189. Place 5 is
        // column 1 of the second row, at (-63, -80).
        const Vec2 at{-189.f + 126.f * static_cast<float>(i % 4), i < 4 ? 45.f : -80.f};
        auto* place = Node("PlaceGround" + std::to_string(i), union_, {104, 116}, at);
        PanelImage(place, {104, 116}, 18, Color::FromRgb(0x5C67C9), Color::FromRgb(0x4A55B5), Color::FromRgb(0x2A3285));
        UIMinionIconBehaviour* cell = UnitIconCells::BuildMinionCell(union_, "Minion" + std::to_string(i));
        ClearGround(cell->GetObject());
        cell->GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = at;
        cell->GetTransform().SetLocalScale({0.66f, 0.66f, 1});
        // Pushed in place order, so the list index is the place number.
        top->MinionsOfUnion.push_back(cell);
    }
    facade.Top = top;
    return top;
}

// Builds the hero enhance view around the existing hero panel. The panel is dereferenced straight
// away, so the facade must already hold it.
UIHeroDetailBehaviour* BuildHeroDetailView(engine::Object* canvas, UIFacadeTeamBehaviour& facade) {
    auto* view = Stretch("HeroDetail", canvas);
    auto* ui = view->AddComponent<UIHeroDetailBehaviour>();
    TitleRibbon(view, "HERO", Palette::Gold1, Palette::Gold2);
    ui->ButtonBack = BackButton(view);
    UIHeroWithEquipSlotBehaviour* panel = facade.HeroWithEquipSlot.Get();
    ui->HeroWithEquipSlot = panel;
    // These are the panel's own cells, not new ones, so a change made to a cell through this list
    // shows wherever the panel is shown. The list must be full by now.
    ui->EquipSlotIcons = panel->CurrentEquipIcons;
    ui->HeroModel = panel->HeroModel;
    ui->HeroEquipAnimationController = engine::AnimatorController::Load("Anim/Hero");
    ui->TextMeshTeamPower = Label(view, "TeamPower", "0", 28, {160, 40}, {42, 20}, Color::White(), true,
                                  engine::TextAnchor::MiddleLeft);

    // Level, status and the level-up control.
    auto* statusObject = Node("StatusGroup", view, {516, 206}, {0, -104});
    PanelImage(statusObject, {516, 206}, 26, Palette::Paper1, Palette::Paper2, Palette::PaperLip);
    auto* status = statusObject->AddComponent<UIStatusGroupBehaviour>();
    Label(statusObject, "LvCaption", "LV", 22, {44, 30}, {-222, 64}, Palette::Brown);
    status->TextMeshLv = Label(statusObject, "Lv", "1", 44, {90, 50}, {-160, 64}, Palette::Ink, true,
                               engine::TextAnchor::MiddleRight);
    status->TextMeshLvMax = Label(statusObject, "LvMax", "/1", 24, {80, 40}, {-74, 58}, Palette::Brown, true,
                                  engine::TextAnchor::MiddleLeft);
    const char* captions[] = {"ATK", "DEF", "HP"};
    // Points at the three status fields so that the loop can assign each label it makes. The order
    // must match captions and the indices StatusSprite takes.
    engine::Handle<engine::Text>* values[] = {&status->TextMeshAttack, &status->TextMeshDefense, &status->TextMeshHp};
    for (int i = 0; i < 3; ++i) {
        // Rows 38 apart, at 14, -24 and -62.
        const float y = 14.f - 38.f * static_cast<float>(i);
        auto* icon = Node(std::string("Icon") + captions[i], statusObject, {32, 32}, {-222, y});
        engine::ui::AddImage(icon, StatusSprite(i));
        Label(statusObject, std::string(captions[i]) + "Caption", captions[i], 20, {60, 30}, {-172, y}, Palette::Brown,
              true, engine::TextAnchor::MiddleLeft);
        *values[i] = Label(statusObject, captions[i], "0", 24, {110, 30}, {-74, y}, Palette::Ink, true,
                           engine::TextAnchor::MiddleRight);
    }
    auto* costObject = Node("ReqResources", statusObject, {240, 90}, {118, 52});
    auto* cost = costObject->AddComponent<UIRequireAssetsBehaviour>();
    cost->TextMeshRequireCoin = CostEntry(costObject, "Coin", 1, {0, 20}, 220);
    engine::Object* itemA = nullptr;
    // The item entry also hands an object back through its last argument, kept as RequireItemA.
    // The coin entry has no such field to fill.
    cost->TextMeshRequireItemA = CostEntry(costObject, "ItemA", 6, {0, -22}, 220, &itemA);
    cost->RequireItemA = itemA;
    status->ReqResources = cost;
    engine::Button* lvUpButton = nullptr;
    // LevelUpControl returns the control and passes its button out through the pointer, which the
    // badge below needs at once.
    ui->LevelUpButton = LevelUpControl(statusObject, "LevelUpButton", {224, 76}, {118, -50}, &lvUpButton);
    ui->ButtonHeroLvUp = lvUpButton;
    ui->HeroLevelUpIcon = Badge(&lvUpButton->GetObject(), {104, 30});
    ui->StatusGroup = status;

    // The owned equipment not equipped, in one scrolling row.
    auto* listPanel = Node("EquipList", view, {516, 252}, {0, -342});
    PanelImage(listPanel, {516, 252}, 26, Palette::Night1, Palette::Night2, Palette::NightLip);
    Label(listPanel, "Caption", "EQUIPMENT", 22, {220, 30}, {-130, 98}, Color::FromRgb(0xE0E7FF), true,
          engine::TextAnchor::MiddleLeft);
    ui->ButtonMerge = TextButton(listPanel, "ButtonMerge", "MERGE", {150, 52}, {168, 96}, Palette::Purple1,
                                 Palette::Purple2, Palette::PurpleLip);
    auto* scrollObject = Node("Scroll", listPanel, {496, 178}, {0, -24});
    scrollObject->AddComponent<engine::RectMask2D>();
    // An image of 1% opacity covers the whole viewport, including the gaps between the cells.
    engine::ui::AddImage(scrollObject, Color(0, 0, 0, 0.01f), true);
    auto* scroll = scrollObject->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    auto* empty = Label(scrollObject, "Empty", "Every item you own is equipped.", 20, {440, 30}, {0, 0},
                        Color::FromRgb(0x9AA4D6), false);
    // The hint hangs under the viewport and not under Content, so it neither scrolls nor takes a
    // place in the row.
    ui->EmptyListHint = &empty->GetObject();
    auto* content = Node("Content", scrollObject, {496, 178}, {0, 0}, {0, 0.5f});
    auto* contentRect = content->GetComponent<engine::RectTransform>();
    // With the pivot on the left edge the row grows to the right as items are added. A centred
    // pivot would push the first items out of view on the left.
    contentRect->pivot = {0, 0.5f};
    auto* layout = content->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 6;
    layout->padding.left = 6;
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    // The width follows the layout group's preferred width, so the scroll range fits the number of
    // items; the height stays at 178.
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = contentRect;
    ui->EquipItemList = content->AddComponent<UIEquipItemListBehaviour>();

    ui->ParticlesOnLevelUp.push_back(Sparkles(view, "LevelUpSparkles", {0, 200}, Palette::Gold1, 30, 320));
    // Same position as the Lv label, so the burst surrounds the number that changes.
    ui->ParticlesOnLevelUp.push_back(Sparkles(statusObject, "LvSparkles", {-160, 64}, Palette::Gold1, 16, 160));
    ui->ParticlesOnEquip.push_back(Sparkles(view, "EquipSparkles", {0, 180}, Palette::Blue1, 36, 360));
    facade.HeroDetail = ui;
    return ui;
}

}  // namespace Pellmora::Team::TeamViewBuilders
