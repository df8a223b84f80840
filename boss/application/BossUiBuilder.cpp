// The boss scene's screens: the HUD with its time, pause and speed buttons and five unit
// slots, the head bars, the opening banner, the time-up sign, and the three result views.
#include <memory>
#include <string>
#include <vector>

#include "art/Painter.h"
#include "boss/application/BossSceneContent.h"
#include "boss/application/BossSceneWidgets.h"
#include "boss/presentation/CharacterView.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Layers.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "shell/AnimatorCompleteEventPublisher.h"
#include "shell/HeadUI.h"
#include "shell/IconTemplates.h"

namespace Pellmora::Boss::Application::BossSceneContent {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::ui::CreateRect;
using engine::ui::CreateStretched;
using engine::ui::TextStyle;

Color Rgb(unsigned rgb, float a = 1) { return Color::FromRgb(rgb, a); }

// A rounded plate, lit at the top, with a soft shadow below; nine-sliced so one sprite serves
// every size.
engine::SpriteRef PlateSprite(Color top, Color bottom, const std::string& name) {
    // The 24-pixel borders must stay wider than the 20-pixel corner radius, or the curves would
    // stretch with the plate. They leave a 16-pixel middle (64 - 24 - 24) that stretches. The face
    // is 58 pixels high, so the shadow shows in the 6 rows below it, and the highlight, rows 4 to
    // 20, stays inside the top border.
    constexpr int S = 64;
    art::Painter p(S, S);
    p.FillRoundRect({0, 4, S, S - 4}, 20, Color(0, 0, 0, 0.35f));
    p.FillRoundRectGradient({0, 0, S, S - 6}, 20, top, bottom);
    p.FillRoundRect({5, 4, S - 10, 16}, 10, Color(1, 1, 1, 0.2f));
    auto s = engine::Sprite::Create(p.ToTexture(name), name);
    s->border = {24, 24, 24, 24};
    return s;
}

// Raycast is off by default, so a decorative plate lets taps through. Buttons and the result
// panels pass true.
engine::Image* Plate(Object* o, Color top, Color bottom, const std::string& name, bool raycast = false) {
    auto* image = engine::ui::AddImage(o, PlateSprite(top, bottom, name), raycast);
    image->type = engine::Image::Type::Sliced;
    return image;
}

engine::Text* Label(Object* parent, const std::string& name, const std::string& text, float size, Color color, Vec2 at, Vec2 box,
                    bool bold = true) {
    return engine::ui::CreateText(name, parent, text, TextStyle{size, color, bold}, at, box);
}

// The top and bottom colours are 0xRRGGBB values for the face's gradient. The button sits at an
// offset from its parent's centre, and a caller that wants another anchor must place it again
// afterwards.
engine::Button* PlateButton(Object* parent, const std::string& name, const std::string& caption, Vec2 at, Vec2 size, unsigned top,
                            unsigned bottom) {
    Object* o = CreateRect(name, parent, {0.5f, 0.5f}, at, size);
    engine::Image* face = Plate(o, Rgb(top), Rgb(bottom), "Boss" + name, true);
    auto* b = o->AddComponent<engine::Button>();
    // The plate is the graphic the button works on, and it was made with raycast on so that it can
    // receive the tap.
    b->targetGraphic = engine::Handle<engine::Graphic>(face);
    // The text scales with the button: a height of 78 gives a size of about 33. It is raised by 3
    // because the plate's lowest strip is shadow, which puts the visible face's middle a little
    // above the rectangle's middle. An empty caption makes no label, for buttons that add their
    // own contents.
    if (!caption.empty()) Label(o, "Caption", caption, size.y * 0.42f, Color::White(), {0, 3}, {size.x - 16, size.y - 10});
    return b;
}

// Makes a root canvas whose sorting order decides what covers what. The scene uses 5 for head
// bars, 10 for the HUD, 20 for the set pieces and 30 for results, so a new canvas needs a number
// that fits between these.
engine::Canvas* OverlayCanvas(const std::string& name, int sortingOrder) {
    Object* o = Object::Create(name);
    engine::ui::Place(o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* c = o->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

// Drawn glyphs for the round buttons: pause bars, one or two play arrows.
engine::SpriteRef GlyphSprite(int kind, const std::string& name) {
    art::Painter p(48, 48);
    const Color w = Color::White();
    if (kind == 0) {
        p.FillRoundRect({12, 10, 9, 28}, 3, w);
        p.FillRoundRect({27, 10, 9, 28}, 3, w);
    } else if (kind == 1) {
        p.FillTriangle({15, 10}, {15, 38}, {37, 24}, w);
    } else {
        p.FillTriangle({6, 10}, {6, 38}, {24, 24}, w);
        p.FillTriangle({24, 10}, {24, 38}, {42, 24}, w);
    }
    return engine::Sprite::Create(p.ToTexture(name), name);
}

// No raycast is asked for here, so the tap is left to the button plate under the glyph.
void Glyph(Object* parent, int kind, Vec2 at, float size) {
    Object* o = CreateRect("Glyph", parent, {0.5f, 0.5f}, at, {size, size});
    engine::ui::AddImage(o, GlyphSprite(kind, "BossGlyph" + std::to_string(kind)));
}

// Sun rays behind a winner's panel.
engine::SpriteRef RaysSprite() {
    constexpr int S = 256;
    art::Painter p(S, S);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays start 30 degrees apart, and each is 0.16 radians wide, about 9 degrees,
        // which leaves wider gaps than rays.
        const float a = static_cast<float>(i) / 12 * 6.2831853f, b = a + 0.16f;
        // The outer points lie 256 pixels from the centre, beyond the texture's corners at about
        // 181, so the rays run right to the edges and show no blunt ends.
        p.FillTriangle({S / 2.f, S / 2.f}, {S / 2.f + std::cos(a) * S, S / 2.f + std::sin(a) * S},
                       {S / 2.f + std::cos(b) * S, S / 2.f + std::sin(b) * S}, Color(1, 0.92f, 0.55f, 0.28f));
    }
    p.FillCircle({S / 2.f, S / 2.f}, 54, Color(1, 0.95f, 0.7f, 0.35f));
    return engine::Sprite::Create(p.ToTexture("BossRays"), "BossRays");
}

// Builds a display bar from a slider: a back plate with a fill stretched over it, which the slider
// resizes through fillRect. It serves both the head bars and the HP and SP bars of the team slots.
engine::Slider* Bar(Object* parent, const std::string& name, Vec2 at, Vec2 size, Color back, Color fill) {
    Object* o = CreateRect(name, parent, {0.5f, 0.5f}, at, size);
    engine::ui::AddImage(o, back);
    auto* slider = o->AddComponent<engine::Slider>();
    // The bar shows a value and must not be dragged by the player.
    slider->interactable = false;
    Object* f = CreateStretched("Fill", o);
    // The fill is inset by 1.5 on each side, so the back shows as a thin rim: a 76 by 12 bar has a
    // fill area of 73 by 9.
    f->GetComponent<engine::RectTransform>()->Stretch({1.5f, 1.5f}, {-1.5f, -1.5f});
    engine::ui::AddImage(f, fill);
    slider->fillRect = engine::Handle<engine::RectTransform>(f->GetComponent<engine::RectTransform>());
    // The starting value is set without notifying, so building the bar does not count as a change
    // of value.
    slider->SetValueWithoutNotify(1);
    return slider;
}

// The clip of a result view's appearance; the view's completion waits for its length.
engine::Animation* AppearClip(Object* view, float seconds) {
    auto* a = view->AddComponent<engine::Animation>();
    // The clip carries a name and a length but no events, and it does not loop. The visible pop-in
    // comes from PopIn on the panel, so this clip just supplies the timing.
    a->clips = {engine::ClipDesc{"Appear", seconds, false, {}}};
    a->clip = "Appear";
    // The view has to start the clip itself, as it must run when the view appears and not when the
    // object is built.
    a->playAutomatically = false;
    return a;
}

// A full-screen view: the dimmed screen (which takes every tap beneath it), an optional sun
// behind the panel, the panel with its title ribbon.
struct ViewFrame {
    Object* root;
    Object* panel;
    // Null when the view was made without rays, so check or know the flag before using it.
    Object* rays;
};
ViewFrame View(Object* parent, const std::string& name, const std::string& title, Vec2 size, unsigned ribbonTop,
               unsigned ribbonBottom, bool rays) {
    Object* root = CreateStretched(name, parent);
    engine::ui::AddImage(CreateStretched("Dim", root), Color(0.03f, 0.04f, 0.1f, 0.62f), true);
    Object* sun = nullptr;
    if (rays) {
        // The rays are centred near the title ribbon: for a panel 600 high that is 280 above the
        // middle. They are made after the dim layer and before the panel, so they lie between the
        // two.
        sun = CreateRect("Rays", root, {0.5f, 0.5f}, {0, size.y / 2 - 20}, {640, 640});
        engine::ui::AddImage(sun, RaysSprite());
        sun->AddComponent<Spin>();
    }
    Object* panel = CreateRect("Panel", root, {0.5f, 0.5f}, {0, 0}, size);
    Plate(panel, Rgb(0xFFF6E0), Rgb(0xF2DDB0), "BossPanel", true);
    panel->AddComponent<PopIn>();
    // The ribbon hangs on the panel's top edge and scales with its width, 376 for a panel 470
    // wide. As a child of the panel it moves and pops in with it.
    Object* ribbon = CreateRect("Title", panel, {0.5f, 1}, {0, -6}, {size.x * 0.8f, 78});
    Plate(ribbon, Rgb(ribbonTop), Rgb(ribbonBottom), "BossRibbon" + name);
    Label(ribbon, "Text", title, 38, Color::White(), {0, 4}, {size.x * 0.78f, 70});
    // Result views start hidden. Callers go on adding children and components to the inactive root
    // after this returns.
    root->SetActive(false);
    return {root, panel, sun};
}

}  // namespace

// Both templates are created once, on the first call that reaches them, and later calls return the
// same references. The enemy bar is 84 wide against the player's 76, and red instead of green.
engine::TemplateRef HeadBarTemplate(bool player) {
    static const engine::TemplateRef players = std::make_shared<engine::Template>("PlayerHeadUI", [](Object& root) {
        engine::ui::Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {76, 12}, {0, 0});
        Bar(&root, "Hp", {0, 0}, {76, 12}, Color(0.05f, 0.07f, 0.12f, 0.85f), Rgb(0x5BE36B));
        root.AddComponent<Presentation::HeadUI>();
    });
    static const engine::TemplateRef enemies = std::make_shared<engine::Template>("EnemyHeadUI", [](Object& root) {
        engine::ui::Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {84, 12}, {0, 0});
        Bar(&root, "Hp", {0, 0}, {84, 12}, Color(0.1f, 0.04f, 0.05f, 0.85f), Rgb(0xF0504A));
        root.AddComponent<Presentation::HeadUI>();
    });
    return player ? players : enemies;
}

Hud BuildHud(engine::Camera* fieldCamera, const std::string& bossName, const std::string& stageText) {
    Hud out;
    // Head bars under everything else.
    engine::Canvas* headCanvas = OverlayCanvas("HeadUICanvas", 5);
    // The presenter fills its canvas, and it gets the field camera separately to place bars over
    // the units. The canvas itself is given no camera.
    Object* headsObj = CreateStretched("HeadUIPresenter", &headCanvas->GetObject());
    auto* heads = headsObj->AddComponent<Presentation::HeadUIPresenter>();
    heads->canvas = engine::Handle<engine::Canvas>(headCanvas);
    heads->worldCamera = engine::Handle<engine::Camera>(fieldCamera);
    heads->playerHeadUITemplate = HeadBarTemplate(true);
    heads->enemyHeadUITemplate = HeadBarTemplate(false);
    heads->heroPositionOffset = {0, 14};
    heads->bossPositionOffset = {0, 26};
    heads->positionOffset = {0, 8};
    out.heads = heads;

    engine::Canvas* canvas = OverlayCanvas("BossHUDCanvas", 10);
    out.canvas = canvas;
    Object* hudObj = CreateStretched("BossHUD", &canvas->GetObject());
    auto* hud = hudObj->AddComponent<Presentation::BossHUD>();
    out.hud = hud;

    Object* clock = CreateRect("Clock", hudObj, {0.5f, 1}, {0, -64}, {230, 86});
    Plate(clock, Rgb(0x2B3358, 0.92f), Rgb(0x171C36, 0.92f), "BossClock");
    Label(clock, "Caption", "TIME", 16, Rgb(0xFFD45A), {0, 26}, {200, 22});
    hud->timeText = engine::Handle<engine::Text>(Label(clock, "Time", "1:30", 44, Color::White(), {0, -8}, {220, 56}));

    Object* pauseObj = CreateRect("Pause", hudObj, {0, 1}, {58, -64}, {80, 80});
    engine::Image* pauseFace = Plate(pauseObj, Rgb(0x6C8CF0), Rgb(0x3A56C0), "BossPause", true);
    Glyph(pauseObj, 0, {0, 3}, 40);
    auto* pauseButton = pauseObj->AddComponent<engine::Button>();
    pauseButton->targetGraphic = engine::Handle<engine::Graphic>(pauseFace);
    hud->pause = engine::Handle<engine::Button>(pauseButton);

    // Both speed buttons are made at the centre without a caption. The loop below moves them to
    // the same top-right spot and adds a glyph with its text beside it.
    engine::Button* off = PlateButton(hudObj, "SpeedX2Off", "", {0, 0}, {104, 80}, 0x9AA3B5, 0x626B80);
    engine::Button* on = PlateButton(hudObj, "SpeedX2On", "", {0, 0}, {104, 80}, 0xFFB347, 0xE0701E);
    for (auto [button, glyph, caption] : {std::tuple{off, 1, "x1"}, std::tuple{on, 2, "x2"}}) {
        // This replaces the centre anchor PlateButton used. The corner offset of 64 down matches
        // the pause button on the left, so the two line up.
        engine::ui::Place(&button->GetObject(), {1, 1}, {1, 1}, {104, 80}, {-64, -64});
        Glyph(&button->GetObject(), glyph, {-20, 3}, 36);
        Label(&button->GetObject(), "Caption", caption, 28, Color::White(), {22, 3}, {50, 40});
    }
    hud->speedX2Off = engine::Handle<engine::Button>(off);
    hud->speedX2On = engine::Handle<engine::Button>(on);
    // The buttons overlap exactly, so one of them has to be hidden. The HUD starts at normal speed
    // with the x1 button showing.
    on->GetObject().SetActive(false);

    Object* team = CreateRect("Team", hudObj, {0.5f, 0}, {0, 84}, {530, 150});
    Plate(team, Rgb(0x2B3358, 0.8f), Rgb(0x171C36, 0.8f), "BossTeam");
    for (int i = 0; i < Presentation::BossHUD::SlotCount; ++i) {
        // Slots are centred around index 2: index 0 sits at -204 and index 4 at 204. A step of 102
        // with a width of 96 leaves a gap of 6, and the outer edges at 252 stay inside the team
        // plate's half width of 265. Another slot count would need a new centre and width.
        Object* slot = CreateRect("CharacterView" + std::to_string(i), team, {0.5f, 0.5f}, {(i - 2) * 102.f, 4}, {96, 136});
        auto* view = slot->AddComponent<Presentation::CharacterView>();
        CharacterIcon* icon = IconTemplates::BuildCharacterIcon(slot, "Icon");
        // The icon is lifted by 16 and covers -26 to 58 of the slot's height, which leaves room
        // for the HP bar at -40 and the SP bar at -55 beneath it.
        engine::ui::Place(&icon->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {84, 84}, {0, 16});
        // The icon is display only here, so its images, hidden ones included, are kept from
        // catching taps.
        for (auto* image : icon->GetObject().GetComponentsInChildren<engine::Image>(true)) image->raycastTarget = false;
        view->characterIcon = engine::Handle<CharacterIcon>(icon);
        // The view gets the icon's inner character image as well as the whole icon, so the icon
        // must be built before this line.
        view->iconImage = engine::Handle<engine::Image>(icon->_characterImage.Get());
        view->hp = engine::Handle<engine::Slider>(Bar(slot, "Hp", {0, -40}, {86, 13}, Color(0.04f, 0.05f, 0.1f, 1), Rgb(0x5BE36B)));
        view->sp = engine::Handle<engine::Slider>(Bar(slot, "Sp", {0, -55}, {86, 8}, Color(0.04f, 0.05f, 0.1f, 1), Rgb(0x4FC3F7)));
        // A slot stays hidden until a unit is given to it, so a small team leaves no empty frames.
        slot->SetActive(false);
        // The list order is the order on screen, from left to right.
        hud->characterViews.emplace_back(view);
    }

    // The set pieces stay up when the HUD goes.
    engine::Canvas* pieces = OverlayCanvas("BossSetPieceCanvas", 20);
    Object* banner = CreateRect("OpeningBanner", &pieces->GetObject(), {0.5f, 0.5f}, {0, -170}, {540, 190});
    auto* bannerGroup = banner->AddComponent<engine::CanvasGroup>();
    engine::ui::AddImage(CreateStretched("Band", banner), Color(0.55f, 0.06f, 0.1f, 0.88f));
    Label(banner, "Title", "BOSS BATTLE", 58, Rgb(0xFFD45A), {0, 40}, {520, 72});
    engine::Text* name = Label(banner, "BossName", bossName, 32, Color::White(), {0, -22}, {520, 44});
    // The name comes from the master data, so it is drawn as plain text and markup characters in
    // it are not interpreted.
    name->richText = false;
    Label(banner, "Stage", stageText, 22, Rgb(0xFFE2C0), {0, -66}, {520, 30}, false);
    auto* bannerAnimator = banner->AddComponent<engine::Animator>(engine::AnimatorController::Load("Anim/BossOpeningText"));
    out.openingAnimator = bannerAnimator;
    // The trigger shares the banner's object with the animator. It is handed out so that BossScene
    // can follow the opening.
    out.openingTrigger = banner->AddComponent<Infrastructure::AnimationEventTrigger>();
    // The pose reads its time from the animator and fades through the group. With the default
    // settings the banner grows in over the first 15 percent of the state and fades over the last
    // 15 percent.
    auto* bannerPose = banner->AddComponent<BannerPose>();
    bannerPose->animator = engine::Handle<engine::Animator>(bannerAnimator);
    bannerPose->group = engine::Handle<engine::CanvasGroup>(bannerGroup);

    Object* timeUp = CreateRect("TimeUp", &pieces->GetObject(), {0.5f, 0.5f}, {0, 80}, {540, 170});
    auto* timeUpGroup = timeUp->AddComponent<engine::CanvasGroup>();
    engine::ui::AddImage(CreateStretched("Band", timeUp), Color(0.08f, 0.1f, 0.25f, 0.85f));
    Label(timeUp, "Text", "TIME UP!", 76, Rgb(0xFFD45A), {0, 0}, {520, 110});
    auto* timeUpAnimator = timeUp->AddComponent<engine::Animator>(engine::AnimatorController::Load("Anim/BossTimeUp"));
    auto* publisher = timeUp->AddComponent<Infrastructure::AnimatorCompleteEventPublisher>();
    publisher->animator = timeUpAnimator;
    // The publisher watches the sign's own animator and is set to report its end as this scene
    // event.
    publisher->eventType = Domain::BossSceneEvent::TimeUpAnimationComplete;
    auto* timeUpPose = timeUp->AddComponent<BannerPose>();
    timeUpPose->animator = engine::Handle<engine::Animator>(timeUpAnimator);
    timeUpPose->group = engine::Handle<engine::CanvasGroup>(timeUpGroup);
    // The fade starts earlier than on the opening banner and takes the last fifth of the state.
    timeUpPose->outFrom = 0.8f;
    // Unlike the banner, the sign starts switched off. BattleView receives its handle as
    // timeUpAnimation.
    timeUp->SetActive(false);
    out.timeUp = timeUp;
    return out;
}

Results BuildResults(engine::Camera* fieldCamera) {
    Results out;
    engine::Canvas* canvas = OverlayCanvas("BossResultCanvas", 30);
    // This is the one canvas here that is given the field camera, and BossScene keeps it as
    // resultCanvas for the result tutorials, which are shown at a set canvas distance.
    canvas->SetWorldCamera(fieldCamera);
    out.canvas = canvas;
    Object* root = &canvas->GetObject();

    // ---- win
    ViewFrame win = View(root, "WinView", "VICTORY!", {470, 600}, 0xFFC94A, 0xE08A1E, true);
    auto* winView = win.root->AddComponent<Presentation::WinView>();
    winView->appearAnimation = engine::Handle<engine::Animation>(AppearClip(win.root, 0.45f));
    winView->effect = win.rays->GetHandle();
    // The win view controls its rays as a separate effect, so they start hidden and do not appear
    // simply because the view's root is switched on.
    win.rays->SetActive(false);
    winView->stageText = engine::Handle<engine::Text>(Label(win.panel, "Stage", "", 26, Rgb(0x6A4A22), {0, 206}, {420, 36}));
    Label(win.panel, "Lead", "The boss is defeated!", 30, Rgb(0x3A2A18), {0, 160}, {440, 44});
    Label(win.panel, "RewardCaption", "Rewards", 24, Rgb(0xB0701E), {0, 104}, {300, 32});
    Object* row = CreateRect("Rewards", win.panel, {0.5f, 0.5f}, {0, 20}, {600, 130});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 8;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // The row is laid out 600 wide and scaled by 0.72, so it takes up 432 and fits the 470-wide
    // panel. Scaling the row also shrinks the icons and their spacing together.
    row->GetTransform().SetLocalScale({0.72f, 0.72f, 1});
    winView->rewardIconParent = engine::Handle<engine::RectTransform>(row->GetComponent<engine::RectTransform>());
    CommonIcon* iconTemplate = IconTemplates::BuildCommonIcon(win.panel, "RewardIconTemplate");
    // The template is a pattern for the reward icons and is not shown itself. It hangs on the
    // panel and not in the row, so the layout group does not reserve a place for it.
    iconTemplate->GetObject().SetActive(false);
    winView->commonIconTemplate = engine::Handle<CommonIcon>(iconTemplate);
    winView->nextBattle =
        engine::Handle<engine::Button>(PlateButton(win.panel, "NextBattleButton", "Next Battle", {0, -128}, {260, 68}, 0x5AA8F0, 0x2E6CC4));
    winView->next = engine::Handle<engine::Button>(PlateButton(win.panel, "NextButton", "Next", {0, -216}, {260, 78}, 0x6BD35A, 0x3A9A34));
    out.win = winView;

    // ---- lose
    ViewFrame lose = View(root, "LoseView", "DEFEAT", {460, 500}, 0x8C96B8, 0x4E5878, false);
    auto* loseView = lose.root->AddComponent<Presentation::LoseView>();
    loseView->appearAnimation = engine::Handle<engine::Animation>(AppearClip(lose.root, 0.45f));
    loseView->stageText = engine::Handle<engine::Text>(Label(lose.panel, "Stage", "", 26, Rgb(0x4E5878), {0, 156}, {420, 36}));
    Label(lose.panel, "Lead", "The boss was too strong...", 28, Rgb(0x3A2A18), {0, 104}, {440, 40});
    Label(lose.panel, "Hint", "Level up your team and try again!", 22, Rgb(0x6A5A48), {0, 62}, {440, 32}, false);
    loseView->upgrade =
        engine::Handle<engine::Button>(PlateButton(lose.panel, "UpgradeButton", "Power Up", {0, -40}, {260, 78}, 0xFFB347, 0xE0701E));
    loseView->next =
        engine::Handle<engine::Button>(PlateButton(lose.panel, "NextButton", "Back to Map", {0, -136}, {260, 68}, 0x9AA3B5, 0x626B80));
    out.lose = loseView;

    // ---- new minion
    ViewFrame fresh = View(root, "NewMinionView", "NEW MINION!", {470, 620}, 0xC77DFF, 0x7B3FC4, true);
    auto* minionView = fresh.root->AddComponent<Presentation::NewMinionView>();
    minionView->appearAnimation = engine::Handle<engine::Animation>(AppearClip(fresh.root, 0.45f));
    Object* frame = CreateRect("PictureFrame", fresh.panel, {0.5f, 0.5f}, {0, 50}, {316, 316});
    Plate(frame, Rgb(0x4A5A9A), Rgb(0x2A3468), "BossPictureFrame");
    // The picture is 296 square in a frame of 316, which leaves a border of about 10. A RawImage
    // is used because it displays a texture directly, with no sprite.
    Object* picture = CreateRect("Picture", frame, {0.5f, 0.5f}, {0, 2}, {296, 296});
    auto* raw = picture->AddComponent<engine::RawImage>();
    raw->raycastTarget = false;
    minionView->image = engine::Handle<engine::RawImage>(raw);
    engine::Text* nameText = Label(fresh.panel, "Name", "", 34, Rgb(0x7B3FC4), {0, -140}, {440, 48});
    // A minion's name is drawn literally, in the same way as the boss's name on the banner.
    nameText->richText = false;
    minionView->nameText = engine::Handle<engine::Text>(nameText);
    Label(fresh.panel, "Lead", "joined your team!", 22, Rgb(0x6A5A48), {0, -178}, {440, 30}, false);
    minionView->next =
        engine::Handle<engine::Button>(PlateButton(fresh.panel, "NextButton", "Next", {0, -240}, {260, 76}, 0x6BD35A, 0x3A9A34));
    out.newMinion = minionView;

    // Made after the three views under the same canvas, so dialogs placed in it appear over them.
    out.dialogParent = CreateStretched("DialogParent", root);

    // The won minion poses far off the field, seen by its own camera only.
    Object* studio = Object::Create("ModelCapture");
    studio->GetTransform().SetPosition({400, 0, 0});
    auto* capture = studio->AddComponent<Presentation::ModelCaptureService>();
    Object* camObj = Object::Create("ModelCamera", studio);
    auto* modelCamera = camObj->AddComponent<engine::Camera>();
    // An orthographic view keeps the model's size in the picture independent of its distance from
    // the camera.
    modelCamera->orthographic = true;
    // The mask limits this camera to the Model layer, so a minion to be pictured must be on that
    // layer or the picture shows just the background.
    modelCamera->cullingMask = engine::LayerMask::Bit(engine::Layers::Model);
    // This blue lies between the two shades of the picture frame's plate, so the background blends
    // with the frame.
    modelCamera->backgroundColor = Rgb(0x3C4C8C);
    modelCamera->depth = -10;
    // The camera is off by default and costs no rendering during the battle. The capture service
    // holds its handle.
    camObj->SetActive(false);
    capture->modelCamera = engine::Handle<engine::Camera>(modelCamera);
    out.capture = capture;
    return out;
}

}  // namespace Pellmora::Boss::Application::BossSceneContent
