/*
 * Draws the world screen's pictures in code, assembles its objects and connects the components by
 * handles and pointers. BuildWorldScene loads the data first, then makes the field, the HUD, the
 * edit mode, the scene root, the tutorials and the presenter, and later steps take what earlier
 * ones made. The helpers lead from pixels to widgets: Plate and GlyphSprite give sprites,
 * RoundButton and BarButton join them with a caption, and BuildHud places the results around the
 * screen edges. The HUD canvas stays inactive until its handles are set, since its parts read them
 * on waking.
 */
#include "world/WorldSceneBuilder.h"

#include <string>
#include <vector>

#include "art/Painter.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "progression/HeaderBuilder.h"
#include "shell/MessageBanner.h"
#include "shell/SceneID.h"
#include "world/BattlefieldFraming.h"
#include "world/BossWarningBar.h"
#include "world/ChestButtonUI.h"
#include "world/WorldDialogFactory.h"
#include "world/WorldScene.h"
#include "world/WorldTutorial.h"
#include "world/WorldUI.h"
#include "world/towerdefense/BattleArenaContent.h"
#include "world/towerdefense/TowerDefenseTutorialContent.h"
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

namespace Pellmora::World {

namespace {

using engine::Color;
using engine::Vec2;
using Handle = engine::Handle<engine::RectTransform>;

using engine::ui::AddImage;
using engine::ui::CreateRect;

// The world's texts are bold unless told otherwise.
engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, float size, Vec2 pos,
                    Vec2 box, Color color = Color::White(), bool bold = true) {
    return engine::ui::CreateText(name, parent, text, {size, color, bold}, pos, box);
}

engine::SpriteRef MakeSprite(const art::Painter& p, const std::string& name) {
    return engine::Sprite::Create(p.ToTexture(name), name);
}

// A glossy rounded plate: a dark rim, a gradient face and a light band on top.
engine::SpriteRef Plate(int w, int h, float radius, Color top, Color bottom, const std::string& name) {
    art::Painter p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Painted back to front. The rim reaches the bottom edge while the face ends 4 short of it, so
    // the rim shows as a shadow below the face.
    p.FillRoundRect({0, 2, fw, fh - 2}, radius, Color(0, 0, 0, 0.35f));
    p.FillRoundRectGradient({0, 0, fw, fh - 4}, radius, top, bottom);
    // The light band covers 38% of the face's height: on a 96 high plate that is 0.38 * 92, about
    // 35, starting 3 below the top.
    p.FillRoundRect({4, 3, fw - 8, (fh - 4) * 0.38f}, radius * 0.8f, Color(1, 1, 1, 0.22f));
    return MakeSprite(p, name);
}

engine::SpriteRef Disc(int size, Color top, Color bottom, const std::string& name) {
    // A disc is a plate whose corner radius is half its side. The 4 kept for the rim still apply,
    // so a disc of size 64 has a face 64 wide and 60 high.
    return Plate(size, size, size / 2.f, top, bottom, name);
}

// Small pictograms drawn on the buttons.
enum class Glyph { Gear, Trophy, Video, Chest, Team, Shop, Sword, Speed, Boss };

// Paints one pictogram on a 64 by 64 canvas, later shapes covering earlier ones, so the order of
// the calls within a case matters. The open argument changes the drawing of the chest alone; for
// the other glyphs it just ends up in the sprite's name.
engine::SpriteRef GlyphSprite(Glyph g, int open) {
    constexpr int S = 64;
    art::Painter p(S, S);
    const Color white = Color::White(), gold = Color::FromRgb(0xFFC233), dark = Color::FromRgb(0x5A3A12);
    switch (g) {
        case Glyph::Gear:
            // The star reaches 28 from the centre and the circle over it 20, so the star's points
            // stand out as teeth. The last, darker circle makes the hub.
            p.FillStar({32, 32}, 28, 20, 8, white, 22.5f);
            p.FillCircle({32, 32}, 20, white);
            p.FillCircle({32, 32}, 9, Color::FromRgb(0x4A5A78));
            break;
        case Glyph::Trophy:
            p.FillRoundRect({16, 8, 32, 26}, 10, gold);
            p.FillCircle({14, 18}, 7, gold);
            p.FillCircle({50, 18}, 7, gold);
            p.FillRoundRect({28, 32, 8, 12}, 2, gold);
            p.FillRoundRect({18, 44, 28, 10}, 3, Color::FromRgb(0xC98A12));
            p.FillStar({32, 20}, 8, 4, 5, white);
            break;
        case Glyph::Video:
            p.FillRoundRect({6, 14, 52, 36}, 8, white);
            p.FillTriangle({26, 22}, {26, 42}, {42, 32}, Color::FromRgb(0xE0463C));
            break;
        case Glyph::Chest: {
            // Each step of open raises the lid by 2 and adds a gold piece. With open at 2 the
            // lid's top moves from y = 14 to 10, and the pieces lie at x = 18 and 32, y = 8.
            const float lift = open * 2.f;
            p.FillRoundRect({8, 28, 48, 28}, 4, Color::FromRgb(0x9A5B2A));
            p.FillRoundRect({6, 14 - lift, 52, 18}, 8, Color::FromRgb(0xB86F34));
            p.FillRoundRect({6, 28, 52, 5}, 1, gold);
            p.FillRoundRect({27, 24, 10, 14}, 2, gold);
            for (int i = 0; i < open; ++i) p.FillCircle({18.f + 14.f * i, 12.f - lift}, 5, gold);
            break;
        }
        case Glyph::Team:
            p.FillCircle({22, 22}, 10, white);
            p.FillRoundRect({8, 34, 28, 22}, 10, white);
            p.FillCircle({44, 24}, 9, Color(1, 1, 1, 0.8f));
            p.FillRoundRect({32, 36, 26, 20}, 9, Color(1, 1, 1, 0.8f));
            break;
        case Glyph::Shop:
            p.FillRoundRect({10, 22, 44, 34}, 6, white);
            p.FillCircle({32, 20}, 12, Color(0, 0, 0, 0));
            p.FillRoundRect({22, 10, 4, 16}, 2, white);
            p.FillRoundRect({38, 10, 4, 16}, 2, white);
            p.FillRoundRect({22, 8, 20, 4}, 2, white);
            p.FillStar({32, 39}, 10, 5, 5, gold);
            break;
        case Glyph::Sword:
            p.FillPolygon({{44, 8}, {54, 10}, {56, 20}, {26, 46}, {18, 38}}, white);
            p.FillRoundRect({12, 38, 20, 6}, 3, gold);
            p.FillPolygon({{14, 44}, {20, 50}, {12, 58}, {6, 52}}, dark);
            break;
        case Glyph::Speed:
            p.FillTriangle({10, 14}, {10, 50}, {32, 32}, white);
            p.FillTriangle({32, 14}, {32, 50}, {54, 32}, white);
            break;
        case Glyph::Boss:
            p.FillCircle({32, 34}, 20, Color::FromRgb(0x7A1F2B));
            p.FillTriangle({14, 24}, {20, 4}, {26, 20}, white);
            p.FillTriangle({38, 20}, {44, 4}, {50, 24}, white);
            p.FillCircle({25, 32}, 4, Color::FromRgb(0xFFE066));
            p.FillCircle({39, 32}, 4, Color::FromRgb(0xFFE066));
            break;
    }
    // Both numbers go into the name, so the chest's three pictures stay distinct: Chest is value 3
    // of the enum, which gives WorldGlyph3_0, WorldGlyph3_1 and WorldGlyph3_2. Reordering the enum
    // changes these names.
    return MakeSprite(p, "WorldGlyph" + std::to_string(static_cast<int>(g)) + "_" + std::to_string(open));
}

// A red dot with "!" at a button's corner.
engine::Object* NoticeMark(engine::Object* parent, Vec2 pos) {
    // The position counts from the parent's centre with y pointing up, so a mark at {24, 24} sits
    // towards the upper right corner.
    auto* o = CreateRect("NoticeMark", parent, {0.5f, 0.5f}, pos, {24, 24});
    AddImage(o, Disc(24, Color::FromRgb(0xFF5A4E), Color::FromRgb(0xD62F2F), "WorldNotice"));
    Label(o, "Mark", "!", 16, {0, 1}, {24, 24});
    // Hidden until its owner turns it on; for the achievement and team buttons that is WorldUI,
    // which checks for claims and possible upgrades.
    o->SetActive(false);
    return o;
}

engine::Button* MakeButton(engine::Object* o, engine::Image* face) {
    // The face has to take raycasts, or a click would find nothing to hit on this object. The same
    // image becomes the button's target graphic.
    face->raycastTarget = true;
    auto* b = o->AddComponent<engine::Button>();
    b->targetGraphic = engine::Handle<engine::Graphic>(face);
    return b;
}

// A round button with a pictogram and a caption under it.
engine::Button* RoundButton(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, int size, Color top,
                            Color bottom, Glyph glyph, const std::string& caption) {
    auto* o = CreateRect(name, parent, anchor, pos, {float(size), float(size)});
    auto* face = AddImage(o, Disc(size, top, bottom, "WorldDisc" + name));
    // Raised by 3 because the face fills the upper part of the square: with 4 kept for the rim,
    // the face's own middle lies 2 above the object's centre.
    auto* icon = CreateRect("Icon", o, {0.5f, 0.5f}, {0, 3}, {size * 0.62f, size * 0.62f});
    AddImage(icon, GlyphSprite(glyph, 0));
    // An empty caption adds no text object, as with the settings button. Otherwise the text's
    // centre lies 4 below the disc's edge: at size 64 that is -32 - 4 = -36.
    if (!caption.empty()) {
        auto* t = Label(o, "Caption", caption, 14, {0, -size / 2.f - 4}, {100, 20});
        t->color = Color::White();
    }
    return MakeButton(o, face);
}

// A wide button on the bottom bar: a plate with a pictogram above its caption.
engine::Button* BarButton(engine::Object* parent, const std::string& name, Vec2 pos, Color top, Color bottom, Glyph glyph,
                          const std::string& caption) {
    auto* o = CreateRect(name, parent, {0.5f, 0.5f}, pos, {150, 96});
    auto* face = AddImage(o, Plate(150, 96, 22, top, bottom, "WorldPlate" + name));
    // Icon and caption share the 96 high plate without touching: the icon spans -12 to 36 and the
    // caption -39 to -13. A larger icon would need one of them moved.
    auto* icon = CreateRect("Icon", o, {0.5f, 0.5f}, {0, 12}, {48, 48});
    AddImage(icon, GlyphSprite(glyph, 0));
    Label(o, "Caption", caption, 20, {0, -26}, {140, 26});
    return MakeButton(o, face);
}

// The bottom bar's height over the screen's bottom edge (its plate's top).
constexpr float BottomBarHeight = 120;

struct Hud {
    WorldUI* ui = nullptr;
    engine::Canvas* canvas = nullptr;
};

// Creates the HUD's objects under one canvas and stores handles to them in WorldUI. WorldUI checks
// these handles before use, so a part left unassigned here stays silent instead of failing, which
// makes a forgotten assignment easy to overlook.
Hud BuildHud() {
    auto* canvasObject = engine::Object::Create("WorldCanvas");
    // Built inactive: the HUD's parts read what they are given when they wake.
    canvasObject->SetActive(false);
    auto* crt = canvasObject->AddComponent<engine::RectTransform>();
    // Anchors in opposite corners with no extra size stretch the rect over its whole parent area,
    // whatever the resolution.
    crt->anchorMin = {0, 0};
    crt->anchorMax = {1, 1};
    crt->sizeDelta = {0, 0};
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10;
    auto* ui = canvasObject->AddComponent<WorldUI>();
    ui->showDuration = 0.35f;
    ui->hideDuration = 0.25f;

    // Top: the header strip and, right under it, a slim strip with the zone, the wave gauge and
    // the wave. It is part of the top bar the field is framed under, so it covers no lane.
    engine::Object* upper =
        CreateRect("UpperContents", canvasObject, {0.5f, 1}, {0, -Header::HeaderHeight - StageStripHeight / 2}, {540, StageStripHeight});
    // The strip is placed by its centre, half of its 40 height below the header, so it begins
    // exactly where the header ends. HudTopBarHeight adds the same two heights for the field's
    // framing.
    ui->upperContents = engine::Handle<engine::Object>(upper);
    ui->_header = engine::Handle<Header::HeaderUI>(Header::BuildHeader(canvasObject, false));

    engine::Object* plate = CreateRect("StagePlate", upper, {0.5f, 0.5f}, {0, 0}, {540, StageStripHeight});
    AddImage(plate, Plate(540, int(StageStripHeight), 0, Color::FromRgb(0x24325E), Color::FromRgb(0x18224A), "WorldStagePlate"));
    const Color caption = Color::FromRgb(0xA9C4FF);
    Label(plate, "ZoneCaption", "ZONE", 15, {-214, 0}, {64, 24}, caption);
    ui->zoneText = engine::Handle<engine::Text>(Label(plate, "ZoneText", "1", 26, {-164, 0}, {44, 34}));
    Label(plate, "WaveCaption", "WAVE", 15, {146, 0}, {64, 24}, caption);
    // The wave number has a parent of its own because WorldUI punches this transform's scale and
    // uses its position as the starting point of the coin signal. The caption beside it stays
    // still.
    engine::Object* stage = CreateRect("Stage", plate, {0.5f, 0.5f}, {200, 0}, {52, 34});
    ui->stageTransform = engine::Handle<engine::RectTransform>(stage->GetComponent<engine::RectTransform>());
    ui->stageText = engine::Handle<engine::Text>(Label(stage, "StageText", "1", 26, {0, 0}, {52, 34}, Color::FromRgb(0xFFE066)));
    // The gauge spans -108 to 92, between the zone number, which ends at -142, and the wave
    // caption, which starts at 114. Widening it means moving those two.
    engine::Object* gaugeBack = CreateRect("Gauge", plate, {0.5f, 0.5f}, {-8, 0}, {200, 14});
    AddImage(gaugeBack, Plate(200, 14, 7, Color::FromRgb(0x0C1226), Color::FromRgb(0x141E40), "WorldGaugeBack"));
    engine::Object* gaugeFill = CreateRect("Fill", gaugeBack, {0.5f, 0.5f}, {0, 1}, {194, 9});
    auto* fill = AddImage(gaugeFill, Plate(194, 9, 4, Color::FromRgb(0x8CF26B), Color::FromRgb(0x37B24D), "WorldGaugeFill"));
    // With a filled image, fillAmount uncovers the picture from 0 to 1 instead of squeezing it, so
    // the rounded end at the start keeps its shape. WorldUI::SetProgress drives it.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    ui->greenGage = engine::Handle<engine::Image>(fill);

    // Left column: achievements, the bonus video and the boss badge with its zone-stage.
    engine::Object* left = CreateRect("Left", canvasObject, {0, 1}, {52, -290}, {90, 280});
    engine::Button* achievement = RoundButton(left, "AchievementButton", {0.5f, 0.5f}, {0, 90}, 64,
                                              Color::FromRgb(0xFFB347), Color::FromRgb(0xE07B12), Glyph::Trophy, "Quests");
    ui->_achievementButton = engine::Handle<engine::Button>(achievement);
    ui->_achievementButtonNoticeMark = engine::Handle<engine::Object>(NoticeMark(&achievement->GetObject(), {24, 24}));
    ui->_rvButton = engine::Handle<engine::Button>(RoundButton(left, "RvButton", {0.5f, 0.5f}, {0, 0}, 64,
                                                               Color::FromRgb(0xFF7A9A), Color::FromRgb(0xD93A68),
                                                               Glyph::Video, "Bonus"));
    engine::Object* boss = CreateRect("BossBadge", left, {0.5f, 0.5f}, {0, -90}, {64, 64});
    AddImage(boss, Disc(64, Color::FromRgb(0x5B4A8C), Color::FromRgb(0x3A2B63), "WorldBossDisc"));
    AddImage(CreateRect("Icon", boss, {0.5f, 0.5f}, {0, 6}, {40, 40}), GlyphSprite(Glyph::Boss, 0));
    // WorldUI::ShowPosition overwrites this text with the saved position: zone 3, stage 12 reads
    // 3-12.
    ui->_bossButtonLabel = engine::Handle<engine::Text>(Label(boss, "BossLabel", "1-1", 14, {0, -24}, {70, 18}));

    // Right column: settings, the offline chest and the speed-up toggle.
    engine::Object* right = CreateRect("Right", canvasObject, {1, 1}, {-52, -290}, {90, 280});
    ui->_settingButton = engine::Handle<engine::Button>(RoundButton(right, "SettingButton", {0.5f, 0.5f}, {0, 90}, 56,
                                                                    Color::FromRgb(0x8A9BBF), Color::FromRgb(0x56668A),
                                                                    Glyph::Gear, ""));
    engine::Object* chestObject = CreateRect("ChestButton", right, {0.5f, 0.5f}, {0, -4}, {80, 80});
    chestObject->SetActive(false);  // the chest reads its boxes when it wakes
    auto* chest = chestObject->AddComponent<ChestButtonUI>();
    // The three boxes lie on the same spot, and the index doubles as the picture's open value, so
    // they are stored from the closed chest to the one with two gold pieces. Changing the order
    // changes which picture belongs to an index.
    for (int stageIndex = 0; stageIndex < 3; ++stageIndex) {
        engine::Object* box = CreateRect("Box" + std::to_string(stageIndex), chestObject, {0.5f, 0.5f}, {0, 0}, {80, 80});
        engine::Object* buttonObject = CreateRect("Button", box, {0.5f, 0.5f}, {0, 0}, {80, 80});
        NoticeMark(buttonObject, {28, 28});
        auto* face = AddImage(buttonObject, GlyphSprite(Glyph::Chest, stageIndex));
        MakeButton(buttonObject, face);
        Label(box, "Caption", "Idle", 14, {0, -44}, {80, 18});
        chest->_boxes.emplace_back(box);
    }
    ui->_chestButton = engine::Handle<ChestButtonUI>(chest);
    // Switched on once the boxes are in place. The canvas above is still inactive here, so the
    // chest wakes together with the rest of the HUD.
    chestObject->SetActive(true);
    // The two halves of the toggle share one spot and WorldUI shows the one that matches the
    // current state. The x1 button is therefore the one to press for speeding up, and x2 the one
    // that goes back.
    ui->speedUpOffButton = engine::Handle<engine::Button>(RoundButton(
        right, "SpeedUpOff", {0.5f, 0.5f}, {0, -100}, 56, Color::FromRgb(0x7A8699), Color::FromRgb(0x4E5869), Glyph::Speed, "x1"));
    ui->speedUpOnButton = engine::Handle<engine::Button>(RoundButton(
        right, "SpeedUpOn", {0.5f, 0.5f}, {0, -100}, 56, Color::FromRgb(0x6BE3FF), Color::FromRgb(0x1E9BD7), Glyph::Speed, "x2"));

    // Quest-mode controls: the quest mode is off, so they never show.
    engine::Object* quest = CreateRect("QuestControls", canvasObject, {0.5f, 0}, {0, 200}, {200, 60});
    engine::Button* action = BarButton(quest, "ActionButton", {-60, 0}, Color::FromRgb(0x6BD36B), Color::FromRgb(0x2F9A3A),
                                       Glyph::Sword, "Go");
    engine::Button* stop = BarButton(quest, "StopButton", {60, 0}, Color::FromRgb(0xFF7A6B), Color::FromRgb(0xC9382A),
                                     Glyph::Speed, "Stop");
    // Both start hidden. WorldUI::Init then shows or hides the action button by its manual
    // argument, and SetAutoActionEnabled swaps the two.
    action->GetObject().SetActive(false);
    stop->GetObject().SetActive(false);
    ui->_actionButton = engine::Handle<engine::Button>(action);
    ui->_stopButton = engine::Handle<engine::Button>(stop);

    // Bottom bar: team, edit and shop.
    engine::Object* bottom = CreateRect("Bottom", canvasObject, {0.5f, 0}, {0, 64}, {540, 120});
    // The bar's centre is 64 above the screen's bottom edge and this plate 6 lower, at 58. Half of
    // its height is 62, so its top lies at 120, which is BottomBarHeight, and its lowest 4 fall
    // below the edge. Moving or resizing the plate means changing that constant too, or the
    // field's framing no longer fits.
    AddImage(CreateRect("BarBack", bottom, {0.5f, 0.5f}, {0, -6}, {540, 124}),
            Plate(540, 124, 18, Color(0.1f, 0.13f, 0.26f, 0.85f), Color(0.06f, 0.08f, 0.18f, 0.92f), "WorldBottomBar"));
    // The three buttons are 150 wide and 172 apart, which leaves gaps of 22 and keeps the row
    // within -247 to 247 of the 540 wide bar.
    engine::Button* team = BarButton(bottom, "TeamButton", {-172, 0}, Color::FromRgb(0x5FA8FF), Color::FromRgb(0x2B63D9),
                                     Glyph::Team, "Team");
    ui->_teamButton = engine::Handle<engine::Button>(team);
    ui->_teamButtonNoticeMark = engine::Handle<engine::Object>(NoticeMark(&team->GetObject(), {64, 38}));
    ui->_editModeButton = engine::Handle<engine::Button>(BarButton(
        bottom, "EditModeButton", {0, 0}, Color::FromRgb(0x7BE07B), Color::FromRgb(0x2FA84A), Glyph::Sword, "Edit"));
    ui->_shopButton = engine::Handle<engine::Button>(BarButton(
        bottom, "ShopButton", {172, 0}, Color::FromRgb(0xFFD25E), Color::FromRgb(0xE89A12), Glyph::Shop, "Shop"));

    // The lists hold whole bars and columns, so the buttons slide along with their parent.
    // WorldUI::Start records the resting positions from these lists, so they must be filled before
    // the canvas wakes. The header is in none of them and stays put when the HUD slides out.
    ui->topAnimatedObjects = {Handle(upper->GetComponent<engine::RectTransform>())};
    ui->leftAnimatedObjects = {Handle(left->GetComponent<engine::RectTransform>())};
    ui->rightAnimatedObjects = {Handle(right->GetComponent<engine::RectTransform>())};
    ui->bottomAnimatedObjects = {Handle(bottom->GetComponent<engine::RectTransform>())};

    // The boss warning: a red band across the middle, faded in and out by its group.
    engine::Object* warning = CreateRect("BossWarningBar", canvasObject, {0.5f, 0.5f}, {0, 120}, {540, 70});
    auto* warningGroup = warning->AddComponent<engine::CanvasGroup>();
    // The band lies across the middle of the field, so it lets clicks through to whatever is under
    // it. The banner below does the same.
    warningGroup->blocksRaycasts = false;
    AddImage(warning, Plate(540, 70, 0, Color(0.85f, 0.1f, 0.15f, 0.85f), Color(0.55f, 0.02f, 0.08f, 0.85f), "WorldWarning"));
    Label(warning, "Text", "BOSS INCOMING!", 34, {0, 0}, {520, 60}, Color::FromRgb(0xFFE066));
    auto* bar = warning->AddComponent<BossWarningBar>();
    bar->canvasGroup = engine::Handle<engine::CanvasGroup>(warningGroup);
    warning->SetActive(false);
    ui->bossWarningBar = engine::Handle<BossWarningBar>(bar);

    // The banner copied for each message.
    engine::Object* banner = CreateRect("MessageBanner", canvasObject, {0.5f, 0.5f}, {0, -40}, {460, 64});
    auto* bannerGroup = banner->AddComponent<engine::CanvasGroup>();
    bannerGroup->blocksRaycasts = false;
    AddImage(banner, Plate(460, 64, 20, Color(0.08f, 0.1f, 0.2f, 0.9f), Color(0.04f, 0.05f, 0.12f, 0.9f), "WorldBanner"));
    engine::Text* bannerText = Label(banner, "Text", "", 22, {0, 0}, {440, 56});
    auto* messageBanner = banner->AddComponent<Shop::Presentation::MessageBanner>();
    messageBanner->canvasGroup = bannerGroup;
    messageBanner->text = bannerText;
    messageBanner->destroyOnComplete = true;
    // The template itself stays inactive: WorldUI::ShowMessageBanner copies it and switches on the
    // copy.
    banner->SetActive(false);
    ui->messageBannerTemplate = engine::Handle<Shop::Presentation::MessageBanner>(messageBanner);

    // Dialogs come last, so they draw over every part of the HUD.
    engine::Object* dialogs = CreateRect("Dialogs", canvasObject, {0, 0}, {0, 0}, {0, 0});
    // CreateRect takes a single anchor point. Moving the upper anchor to the opposite corner
    // stretches this rect of no size over the whole canvas, which gives the dialogs the full
    // screen as their parent area.
    dialogs->GetComponent<engine::RectTransform>()->anchorMax = {1, 1};
    ui->_dialogFactory = engine::Handle<WorldDialogFactory>(BuildWorldDialogFactory(dialogs));

    // The HUD's parts wake from here on, so whatever one of them reads on waking has to be
    // assigned above this line.
    canvasObject->SetActive(true);
    return {ui, canvas};
}

}  // namespace

WorldSceneObjects BuildWorldScene() {
    auto& mm = MasterManager::Instance();
    // Data comes before any object, because the HUD reads the save when it starts. Masters are
    // loaded when the wave list is missing or empty, so the world can also be the first scene to
    // open; if an earlier scene has loaded them, this step is skipped.
    if (!mm.WaveMaster() || mm.WaveMaster()->WaveDataList().empty()) mm.LoadMasters();
    if (!SaveData::IsInitialized()) SaveData::Initialize();

    TowerDefense::BattleArenaContent::Field field =
        TowerDefense::BattleArenaContent::BuildField(TowerDefense::BattleArenaContent::SharedPoolService());
    Hud hud = BuildHud();
    // The framing gets the heights of the HUD's two bars, so the field is fitted between them. A
    // field without a camera is left unframed.
    if (field.camera) AddBattlefieldFraming(*field.camera, field.view, HudTopBarHeight, BottomBarHeight);
    // Needs the field built first, with its view set: the edit mode works on the view's defender
    // places, which are read here.
    TowerDefense::UI::EditModeSceneObjects editMode =
        TowerDefense::UI::BuildEditModeContent(field.camera, field.view->defenderPlaces);

    engine::Object* rootObject = engine::Object::Create("WorldScene");
    auto* tutorial = rootObject->AddComponent<WorldTutorial>();
    tutorial->_mainCanvas = engine::Handle<engine::Canvas>(hud.canvas);
    // The root object is already active, so Awake may run inside AddComponent, before the two
    // handles below are set. WorldScene first reads them in Start; a use of them in its Awake
    // could find them empty.
    auto* root = rootObject->AddComponent<WorldScene>();
    root->_worldUI = engine::Handle<WorldUI>(hud.ui);
    root->_tutorial = engine::Handle<WorldTutorial>(tutorial);

    // The battle comes last, so the HUD has started (and stored its layout) before it is driven.
    auto* tutorials = TowerDefense::TutorialContent::Build(field, hud.ui);
    TowerDefense::TutorialContent::BindEditMode(*tutorials, editMode);
    engine::Object* presenterObject = engine::Object::Create("TowerDefensePresenter");
    // The presenter joins the results of the earlier steps: the field's camera and view, the HUD,
    // the tutorials and the edit mode's panels. That is why it can't be made any sooner.
    auto* presenter = presenterObject->AddComponent<TowerDefense::Presentation::TowerDefensePresenter>();
    presenter->worldCamera = field.camera;
    presenter->worldUI = engine::Handle<WorldUI>(hud.ui);
    presenter->towerDefenseView = field.view;
    presenter->_tutorials = engine::Handle<TowerDefense::Presentation::TowerDefenseTutorials>(tutorials);
    presenter->rayTargetClickHandler = engine::Handle<TowerDefense::UI::RayTargetClickHandler>(editMode.rayTargetClickHandler);
    presenter->editModeEnhanceUI = engine::Handle<TowerDefense::UI::EditModeEnhanceUI>(editMode.enhance);
    presenter->editModeRelocationUI = engine::Handle<TowerDefense::UI::EditModeRelocationUI>(editMode.relocation);
    return {root, hud.ui, presenter, editMode};
}

void RegisterWorldScene(engine::Engine& engine) {
    // The returned pointers are dropped here: the parts are already connected with one another,
    // and the result just serves callers that build the scene directly.
    engine.RegisterScene(ToString(SceneID::World), [](engine::Scene&) { BuildWorldScene(); });
}

}  // namespace Pellmora::World
