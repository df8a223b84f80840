// The built-in look of the achievement, chest reward and idle earnings dialogs.
#include <cmath>
#include <memory>
#include <string>

#include "art/Painter.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "shell/IconTemplates.h"
#include "shell/ParticleAttractorController.h"
#include "world/dialogs/AchievementDialog.h"
#include "world/dialogs/AchievementDialogTemplates.h"
#include "world/dialogs/AchievementRewardDialog.h"
#include "world/dialogs/DialogLook.h"
#include "world/dialogs/OfflineEarningDialog.h"

namespace Pellmora::World {

namespace {

using namespace DialogLook;

// Upper and lower colours of the light plates behind the achievement rows and the idle rates.
const Color Cream1 = Color::FromRgb(0xFFFBEF), Cream2 = Color::FromRgb(0xF6E6C2);
// Used for both time read-outs: the reset countdown and the offline time.
const Color Sky = Color::FromRgb(0x2D4FA8);

// A chest that can be opened bobs while its clip plays.
class ChestWobble : public engine::Clonable<ChestWobble> {
public:
    // Animation on the same chest object; ChestBox fills it. Without one the chest simply keeps
    // its normal size.
    engine::Handle<engine::Animation> _animation;

protected:
    // Turns the clip's time into a scale, since the clip itself has no curves. It runs from 0.9 to
    // 1.1: at time 0.175 the sine is about 1 and the chest is largest. Over the clip's length of
    // 0.7 the angle reaches 6.3, almost exactly one full turn (6.283), so the loop restarts
    // without a visible jump.
    void LateUpdate() override {
        const engine::Animation* anim = _animation.Get();
        // Stays 1 while nothing plays, so a chest whose clip was stopped in mid-bob returns to its
        // normal size on the next update.
        float s = 1;
        if (anim && anim->IsPlaying()) s = 1.f + 0.1f * std::sin(anim->Time() * 9.f);
        // Written on every update, so a scale set on this object from elsewhere is lost; size the
        // chest through its rect or its parent.
        GetTransform().SetLocalScale({s, s, 1});
    }
};

// Draws a chest in the colours of its tier: 2 is purple, 1 is blue, and any other value falls back
// to brown. The tier is also part of the name, so the three pictures have different names.
engine::SpriteRef ChestSprite(int tier) {
    const std::string name = "DialogChest" + std::to_string(tier);
    art::Painter p(64, 56);
    const Color wood = tier == 2 ? Color::FromRgb(0x7A3FB0) : tier == 1 ? Color::FromRgb(0x3F7FD0) : Color::FromRgb(0x9A5B2A);
    const Color lid = tier == 2 ? Color::FromRgb(0x9A5BD0) : tier == 1 ? Color::FromRgb(0x5F9FF0) : Color::FromRgb(0xB86F34);
    // Painted back to front, with y growing downwards. The shadow has the body's size but lies 2
    // lower, so only a strip below the body stays visible.
    p.FillRoundRect({6, 26, 52, 28}, 4, Color(0, 0, 0, 0.3f));
    p.FillRoundRect({6, 24, 52, 28}, 4, wood);
    p.FillRoundRect({4, 8, 56, 20}, 9, lid);
    // Covers the seam: the lid reaches down to 28 and the body starts at 24, while this band fills
    // 24 to 29. The lock that follows is centred on x 32, half the width.
    p.FillRoundRect({4, 24, 56, 5}, 1, Gold1);
    p.FillRoundRect({27, 20, 10, 15}, 2, Gold1);
    p.FillRoundRect({29, 26, 6, 6}, 1, Color::FromRgb(0x5A3A12));
    return engine::Sprite::Create(p.ToTexture(name), name);
}

// Three circles give the badge its depth: the shadow lies 1 lower than the dark disc, and the
// light disc 1 higher. The dark rim is therefore 2 thick at the top and 4 at the bottom.
engine::SpriteRef CheckSprite() {
    art::Painter p(44, 44);
    p.FillCircle({22, 23}, 20, Color(0, 0, 0, 0.3f));
    p.FillCircle({22, 22}, 19, Green2);
    p.FillCircle({22, 21}, 16, Green1);
    p.FillPolygon({{11, 22}, {15, 18}, {20, 24}, {31, 12}, {35, 16}, {20, 31}}, Color::White());
    return engine::Sprite::Create(p.ToTexture("DialogCheck"), "DialogCheck");
}

// The position is still the middle of the box, not the start of the text: a box of width 242 at x
// -6 has its text begin at -127.
engine::Text* LeftLabel(engine::Object* parent, const std::string& name, const std::string& text, float size, Vec2 pos,
                        Vec2 box, Color color) {
    engine::Text* t = Label(parent, name, text, size, pos, box, color);
    t->alignment = engine::TextAnchor::MiddleLeft;
    return t;
}

// A slider that only shows a value: a dark track and a fill.
engine::Slider* Bar(engine::Object* parent, const std::string& name, Vec2 pos, Vec2 size, Color fillTop, Color fillBottom) {
    // The name also goes into the texture names, so callers with different sizes or colours should
    // pass different names. The two pages that both use "Gauge" pass the same size and colours.
    auto* o = Node(name, parent, pos, size);
    // A corner radius of half the height rounds the ends fully.
    Picture(o, Plate(int(size.x), int(size.y), size.y / 2, Color::FromRgb(0x3B3550), Color::FromRgb(0x57506E), "DialogBarBack" + name));
    auto* slider = o->AddComponent<engine::Slider>();
    // Otherwise a drag across the bar could change the value it displays.
    slider->interactable = false;
    auto* fill = Node("Fill", o, {0, 0}, size);
    Stretch(fill);
    Picture(fill, Plate(int(size.x), int(size.y), size.y / 2, fillTop, fillBottom, "DialogBarFill" + name));
    // The slider shows its value by sizing this rect, so the fill picture must sit on this very
    // object.
    slider->fillRect = engine::Handle<engine::RectTransform>(fill->GetComponent<engine::RectTransform>());
    return slider;
}

// A vertical list that scrolls inside its viewport; returns the content that holds the rows.
engine::RectTransform* ScrollList(engine::Object* parent, Vec2 pos, Vec2 size) {
    // The view is the fixed window; the content inside it grows with its rows and is what moves.
    // Callers parent their rows to the returned transform, not to the view.
    auto* view = Node("ScrollView", parent, pos, size);
    // The faint background also takes touches, so a drag that starts in a gap between rows still
    // reaches the scroll view.
    Picture(view, Flat(Color(0.35f, 0.25f, 0.1f, 0.12f), "DialogListBack"), true);
    // Clips the rows that lie outside the window; without it they would be drawn over the rest of
    // the dialog.
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* content = engine::Object::Create("Content", view);
    auto* crt = content->AddComponent<engine::RectTransform>();
    // Anchored along the view's top edge with the pivot at the top: the content is as wide as the
    // view, since sizeDelta.x is 0, and extra height extends downwards. The first row therefore
    // stays at the top as rows are added.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    crt->anchoredPosition = {0, 0};
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 8;
    layout->padding = {0, 0, 8, 8};
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // Sets the content's height from the layout; without it the height would stay at the 0 given
    // above and there would be nothing to scroll. Ten rows of 96 need 960 plus nine gaps of 8, so
    // 1032 before padding, more than either page's window.
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = engine::Handle<engine::RectTransform>(crt);
    return crt;
}

// ---- achievement rows

constexpr Vec2 RowSize{446, 96};

// Builds one row for the template that all pages share. Texts stay empty and every button state is
// off, because the cell fills them in for its achievement. A row is 446 wide in a list of 462,
// which leaves 8 on each side.
void BuildAchievementRow(engine::Object& root) {
    Rect(&root, {0.5f, 0.5f}, {0, 0}, RowSize);
    Picture(&root, Plate(int(RowSize.x), int(RowSize.y), 18, Cream1, Cream2, "AchievementRow"));
    auto* cell = root.AddComponent<AchievementDialogCell>();

    CommonIcon* icon = IconTemplates::BuildCommonIcon(&root, "RewardIcon");
    Rect(&icon->GetObject(), {0.5f, 0.5f}, {-176, 0}, {IconTemplates::IconSize, IconTemplates::IconSize});
    // Scaled rather than resized, so the icon's inner parts keep their proportions.
    icon->GetTransform().SetLocalScale({0.62f, 0.62f, 1});
    cell->_rewardIcon = engine::Handle<CommonIcon>(icon);

    // Room for two lines: the longer texts wrap above the progress bar.
    cell->_textLabel = engine::Handle<engine::Text>(LeftLabel(&root, "Text", "", 17, {-6, 18}, {242, 46}, Ink));
    engine::Slider* slider = Bar(&root, "Progress", {-10, -27}, {230, 20}, Green1, Green2);
    cell->_progressSlider = engine::Handle<engine::Slider>(slider);
    // The gold bar lies over the green fill and replaces it in view when switched on. It is
    // created before the count label so that the label is drawn above it.
    auto* full = Node("ProgressMax", &slider->GetObject(), {0, 0}, {230, 20});
    Stretch(full);
    Picture(full, Plate(230, 20, 10, Gold1, Gold2, "AchievementProgressMax"));
    full->SetActive(false);
    cell->_progressMaxBar = engine::Handle<engine::Object>(full);
    cell->_progressLabel = engine::Handle<engine::Text>(Label(&slider->GetObject(), "Count", "", 14, {0, 0}, {230, 20}));

    // All four states use this one place, so the cell must show at most one of them at a time.
    const Vec2 buttonPos{160, 0}, buttonSize{112, 54};
    cell->_claimButton = engine::Handle<engine::Button>(TextButton(&root, "ClaimButton", "Claim", buttonPos, buttonSize, Green1, Green2));
    cell->_goButton = engine::Handle<engine::Button>(TextButton(&root, "GoButton", "Go", buttonPos, buttonSize, Blue1, Blue2));
    // A plain picture with a caption: despite the name of its field, it has no Button component
    // and a tap on it triggers nothing.
    auto* progress = Node("InProgress", &root, buttonPos, buttonSize);
    Picture(progress, Plate(int(buttonSize.x), int(buttonSize.y), 16, Grey1, Grey2, "AchievementInProgress"));
    Label(progress, "Caption", "In progress", 15, {0, 2}, {106, 40});
    cell->_inProgressButton = engine::Handle<engine::Object>(progress);
    auto* complete = Node("Complete", &root, buttonPos, buttonSize);
    Picture(Node("Check", complete, {-30, 2}, {40, 40}), CheckSprite());
    Label(complete, "Caption", "Done", 20, {18, 2}, {70, 40}, Green2);
    cell->_complete = engine::Handle<engine::Object>(complete);
    // A new row starts with none of the four visible; left active, they would be drawn on top of
    // each other until the cell chose one.
    for (auto* o : {&cell->_claimButton.Get()->GetObject(), &cell->_goButton.Get()->GetObject(), progress, complete})
        o->SetActive(false);
}

// ---- achievement pages

engine::AnimatorControllerRef TabController() {
    // Built once, on the first call, and then shared by every tab. It is const because a change
    // would reach all of their animators.
    static engine::AnimatorControllerRef controller = [] {
        engine::ClipDescriptor d;
        d.name = "AchievementTab";
        // Matches the faces as Tab builds them, with the normal one on and the selected one off.
        d.defaultState = "Normal";
        // The parameter names come from the dialog's constants, so the triggers it fires and the
        // ones declared here can't drift apart.
        d.parameters = {{AchievementDialog::SelectedTrigger, engine::AnimatorParameterType::Trigger, 0},
                        {AchievementDialog::NormalTrigger, engine::AnimatorParameterType::Trigger, 0}};
        auto on = [](const char* trigger, const char* to) {
            engine::TransitionDesc t;
            t.to = to;
            t.conditions = {{trigger, engine::ConditionMode::If, 0}};
            return t;
        };
        // Each state leaves only on the other state's trigger. The clips are empty: the controller
        // just remembers which state the tab is in, and AchievementTabLook turns that into the
        // visible face. Renaming "Selected" here would break that lookup.
        d.states = {{"Normal", {"Normal", 0.2f, true, {}}, 1, {on(AchievementDialog::SelectedTrigger, "Selected")}},
                    {"Selected", {"Selected", 0.2f, true, {}}, 1, {on(AchievementDialog::NormalTrigger, "Normal")}}};
        return std::make_shared<const engine::AnimatorController>(std::move(d));
    }();
    return controller;
}

// Builds one tab and returns its button; the notice mark comes back through markOut, which is
// written without a null test, so the caller must pass a valid address.
engine::Button* Tab(engine::Object* panel, const std::string& name, const std::string& caption, float x,
                    engine::Object** markOut) {
    const Vec2 size{148, 58};
    auto* o = Node(name, panel, {x, 332}, size);
    auto* normal = Node("Normal", o, {0, 0}, size);
    auto* face = Picture(normal, Plate(int(size.x), int(size.y), 20, Color::FromRgb(0x8C9BC2), Color::FromRgb(0x5D6B94), "AchievementTabNormal"), true);
    // 8 taller and 4 higher than the normal face, so both share the bottom edge: the normal one
    // spans -29 to 29, the selected one -29 to 37. The chosen tab seems to rise.
    auto* selected = Node("Selected", o, {0, 4}, {size.x, size.y + 8});
    Picture(selected, Plate(int(size.x), int(size.y) + 8, 20, Gold1, Gold2, "AchievementTabSelected"));
    selected->SetActive(false);
    Label(o, "Caption", caption, 24, {0, 2}, {140, 44});
    auto* b = o->AddComponent<engine::Button>();
    b->targetGraphic = engine::Handle<engine::Graphic>(face);
    // The tab's face is what a tap reaches; the button sits on the tab itself.
    face->raycastTarget = false;
    // A fully transparent picture as the hit area. It belongs to the tab itself because the faces
    // are switched on and off; a hit area on a face would vanish with it.
    Picture(o, Flat(Color(0, 0, 0, 0), "AchievementTabHit"), true);
    auto* animator = o->AddComponent<engine::Animator>(TabController());
    auto* look = o->AddComponent<AchievementTabLook>();
    look->_animator = engine::Handle<engine::Animator>(animator);
    look->_selectedFace = engine::Handle<engine::Object>(selected);
    look->_normalFace = engine::Handle<engine::Object>(normal);
    // Centred at (64, 21) with a size of 26, so it sticks out 3 beyond the tab's right edge and 5
    // above its normal top. Added last, it is drawn over the faces and the caption.
    auto* mark = Node("NoticeMark", o, {size.x / 2 - 10, size.y / 2 - 8}, {26, 26});
    art::Painter p(26, 26);
    p.FillCircle({13, 13}, 12, Color::FromRgb(0xD62F2F));
    p.FillCircle({13, 12}, 10, Color::FromRgb(0xFF5A4E));
    Picture(mark, engine::Sprite::Create(p.ToTexture("AchievementTabMark"), "AchievementTabMark"));
    Label(mark, "Mark", "!", 17, {0, 1}, {26, 26});
    // Hidden at first; the dialog's notice mark updates decide when it shows.
    mark->SetActive(false);
    *markOut = mark;
    return b;
}

// The index chooses only the name and the chest's colours. Every box starts at the same spot on
// the bar, so its place along the gauge is not decided here.
AchievementDialogChestBox* ChestBox(engine::Object* gauge, int index) {
    auto* o = Node("ChestBox" + std::to_string(index), gauge, {0, 6}, {64, 90});
    auto* box = o->AddComponent<AchievementDialogChestBox>();
    // The chest has an object of its own so that the wobble scales it alone; the check and the
    // number beside it keep their size.
    auto* chest = Node("RewardChest", o, {0, 8}, {60, 52});
    auto* face = Picture(chest, ChestSprite(index), true);
    auto* button = chest->AddComponent<engine::Button>();
    button->targetGraphic = engine::Handle<engine::Graphic>(face);
    auto* anim = chest->AddComponent<engine::Animation>();
    // Only the clip's length and looping matter, since it has no curves; ChestWobble reads its
    // time. If the length changes, the factor 9 there should change too, or the loop will jump:
    // length times factor should stay near 6.28.
    anim->clips = {engine::ClipDesc{"Wobble", 0.7f, true, {}}};
    anim->clip = "Wobble";
    // A new chest rests until the clip is started explicitly, so it doesn't look ready to open
    // before its state is known.
    anim->playAutomatically = false;
    chest->AddComponent<ChestWobble>()->_animation = engine::Handle<engine::Animation>(anim);
    auto* check = Node("Check", o, {0, 8}, {40, 40});
    Picture(check, CheckSprite());
    check->SetActive(false);
    box->_chestButton = engine::Handle<engine::Button>(button);
    box->_chestAnimation = engine::Handle<engine::Animation>(anim);
    box->_check = engine::Handle<engine::Object>(check);
    box->_numberLabel = engine::Handle<engine::Text>(Label(o, "Number", "", 16, {0, -34}, {64, 22}, Ink));
    return box;
}

AchievementDialogContent* Page(engine::Object* pages, AchievementCategory category, const engine::TemplateRef& row) {
    // Indexed by the category's value, so the order must follow the enum: Main 0, Weekly 1, Daily
    // 2. A new category needs an entry here and in the captions of BuildAchievementDialog.
    static const char* Names[] = {"MainPage", "WeeklyPage", "DailyPage"};
    auto* o = Node(Names[static_cast<int>(category)], pages, {0, 0}, {470, 700});
    auto* content = o->AddComponent<AchievementDialogContent>();
    content->_category = category;
    auto* list = o->AddComponent<AchievementDialogList>();
    list->_cellTemplate = row;
    content->_list = engine::Handle<AchievementDialogList>(list);
    // The main page ends here with its timer, gauge and attractor handles empty, which marks it as
    // a plain list. Code that works on all pages has to test those handles.
    if (category == AchievementCategory::Main) {
        list->_cellParent = engine::Handle<engine::RectTransform>(ScrollList(o, {0, -10}, {462, 680}));
        return content;
    }
    // Shorter than the main list but with the same bottom edge: -80 - 270 and -10 - 340 are both
    // -350. The top drops from 330 to 190, which makes room for the countdown and the gauge.
    list->_cellParent = engine::Handle<engine::RectTransform>(ScrollList(o, {0, -80}, {462, 540}));

    auto* timer = o->AddComponent<AchievementDialogUpdateTimer>();
    // Right-aligned against the left-aligned time: the caption's box ends at -35 and the time's
    // begins at -30, so the two stay 5 apart however long the time text gets.
    engine::Text* caption = Label(o, "ResetCaption", "Resets in", 20, {-110, 320}, {150, 30}, Ink);
    caption->alignment = engine::TextAnchor::MiddleRight;
    engine::Text* time = LeftLabel(o, "ResetTime", "", 24, {85, 320}, {230, 32}, Sky);
    timer->_timeLabel = engine::Handle<engine::Text>(time);
    content->_updateTimer = engine::Handle<AchievementDialogUpdateTimer>(timer);

    auto* gaugeObject = o->AddComponent<AchievementDialogRewardGauge>();
    // The number of the item that this page's gauge counts. It chooses the icon here and the
    // particles' colour below, so both follow from one value.
    const int item = category == AchievementCategory::Weekly ? 7 : 8;
    auto* itemIcon = Node("ItemIcon", o, {-206, 250}, {52, 52});
    Picture(itemIcon, IconBase::LoadIconSprite(std::to_string(item)));
    engine::Slider* bar = Bar(o, "Gauge", {14, 250}, {360, 22}, Color::FromRgb(0x8CE0FF), Color::FromRgb(0x2E9BD7));
    gaugeObject->_gauge = engine::Handle<engine::Slider>(bar);
    // A child of the bar, created before the chests so that the chests stay visible on top when
    // the gold bar is shown.
    auto* full = Node("GaugeFull", &bar->GetObject(), {0, 0}, {360, 22});
    Stretch(full);
    Picture(full, Plate(360, 22, 11, Gold1, Gold2, "AchievementGaugeFull"));
    full->SetActive(false);
    gaugeObject->_gaugeFillMax = engine::Handle<engine::Object>(full);
    // The boxes are children of the bar, so their positions are relative to it and move with it.
    // Their order in _chestBoxes is the order of the chest tiers, 0 to 2.
    for (int i = 0; i < 3; ++i) {
        AchievementDialogChestBox* box = ChestBox(&bar->GetObject(), i);
        gaugeObject->_chestBoxes.emplace_back(box);
    }
    content->_rewardGauge = engine::Handle<AchievementDialogRewardGauge>(gaugeObject);
    // Gets the gauge's item icon as well as the page, so that claimed items fly to the icon beside
    // the bar.
    content->_itemAttractor = engine::Handle<ParticleAttractorController>(
        BuildParticleAttractor(o, itemIcon, Color::FromRgb(item == 7 ? 0x9A7CFF : 0x6BE0FF)));
    return content;
}

}  // namespace

// Assembles the dialog so that one index fits _tabs, _tabNoticeMarks and _contents alike. The
// animators and the first selected page are left to the dialog's own start.
void BuildAchievementDialog(engine::Object& root) {
    auto* d = root.AddComponent<AchievementDialog>();
    Frame f = Dialog(root, d, "Quests", {500, 840});
    // One template serves all three pages; the shared reference that each list holds keeps it
    // alive after this function returns.
    const engine::TemplateRef row = std::make_shared<engine::Template>("AchievementRow", &BuildAchievementRow);
    const char* captions[] = {"Main", "Weekly", "Daily"};
    auto* pages = Node("Pages", f.panel, {0, -40}, {470, 700});
    // The loop index is the category's value, so tabs, marks and pages must be added together in
    // this order. Tabs are placed at -158, 0 and 158; with a width of 148 that leaves gaps of 10.
    // The pages all lie in the same place, so only one should be visible at a time.
    for (int i = 0; i < 3; ++i) {
        engine::Object* mark = nullptr;
        d->_tabs.emplace_back(Tab(f.panel, std::string(captions[i]) + "Tab", captions[i], -158.f + 158.f * i, &mark));
        d->_tabNoticeMarks.emplace_back(mark);
        d->_contents.emplace_back(Page(pages, static_cast<AchievementCategory>(i), row));
    }
    d->_closeButton = engine::Handle<engine::Button>(CloseButton(f.panel, f.size));
}

void BuildAchievementRewardDialog(engine::Object& root) {
    auto* d = root.AddComponent<AchievementRewardDialog>();
    Frame f = Dialog(root, d, "Chest Opened!", {460, 360});
    // No buttons of its own: a tap anywhere, the panel and the reward icons too, closes it.
    if (auto* panelImage = f.panel->GetComponent<engine::Image>()) panelImage->raycastTarget = false;
    Label(f.panel, "Lead", "You got", 26, {0, 96}, {300, 36}, Ink);
    auto* rowObject = Node("Rewards", f.panel, {0, -10}, {440, 120});
    auto* layout = rowObject->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 8;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // Shrinks the icons and the gaps between them together: the 440 wide row covers 352 on screen.
    rowObject->GetTransform().SetLocalScale({0.8f, 0.8f, 1});
    CommonIcon* icon = IconTemplates::BuildCommonIcon(rowObject, "IconTemplate");
    // An icon takes taps of its own elsewhere; here they are the background's, and its copies
    // take after it.
    if (auto* tapArea = icon->GetObject().GetComponent<engine::Image>()) tapArea->raycastTarget = false;
    // The pattern for the reward icons, which the dialog copies. It is a real child of the row, so
    // it would take up a place in the layout if it stayed active beside its copies.
    d->_iconTemplate = engine::Handle<CommonIcon>(icon);
    Label(f.panel, "Hint", "Tap to close", 18, {0, -130}, {300, 28}, Grey2);
}

void BuildOfflineEarningDialog(engine::Object& root) {
    auto* d = root.AddComponent<OfflineEarningDialog>();
    Frame f = Dialog(root, d, "Idle Rewards", {480, 660});
    Label(f.panel, "TimeCaption", "Offline time", 22, {0, 268}, {300, 30}, Ink);
    // The zeros here and in the rates below are only starting texts; the handles let the dialog
    // write the real values.
    d->_offlineTimeLabel = engine::Handle<engine::Text>(Label(f.panel, "OfflineTime", "00:00:00", 44, {0, 228}, {300, 56}, Sky));
    Label(f.panel, "TimeMax", "up to 12:00:00", 16, {0, 194}, {300, 22}, Grey2);

    // The rates: coins, player, character and equipment experience earned each minute.
    auto* rates = Node("Rates", f.panel, {0, 100}, {440, 100});
    Picture(rates, Plate(440, 100, 18, Cream1, Cream2, "OfflineRates"));
    // Pointers to the dialog's handle fields, so that the loop can fill them by index. The icons
    // below are in the same order: coins 1, player 4, character 6, equipment 5. Reordering one
    // array alone would put a rate beside the wrong icon.
    engine::Handle<engine::Text>* labels[] = {&d->_coinsPerMinuteLabel, &d->_playerExpPerMinuteLabel,
                                              &d->_charaExpPerMinuteLabel, &d->_equipExpPerMinuteLabel};
    const int icons[] = {1, 4, 6, 5};
    for (int i = 0; i < 4; ++i) {
        // Two columns and two rows: 0 is at (-110, 22), 1 at (110, 22), 2 at (-110, -22) and 3 at
        // (110, -22).
        const float x = i % 2 == 0 ? -110.f : 110.f, y = i < 2 ? 22.f : -22.f;
        Picture(Node("RateIcon" + std::to_string(i), rates, {x - 60, y}, {36, 36}), IconBase::LoadIconSprite(std::to_string(icons[i])));
        *labels[i] = engine::Handle<engine::Text>(LeftLabel(rates, "Rate" + std::to_string(i), "0/m", 22, {x + 20, y}, {130, 34}, Ink));
    }

    Label(f.panel, "RatesCaption", "Each minute", 16, {0, 160}, {300, 22}, Grey2);
    Label(f.panel, "EarnedCaption", "Earned", 22, {0, 24}, {300, 30}, Ink);
    auto* cells = Node("Cells", f.panel, {0, -90}, {440, 190});
    // Four cells fit side by side: 4 * 84 + 3 * 6 = 360, while a fifth would need 450 of the 440
    // available. Two rows take 174 of the 190 in height.
    auto* grid = cells->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {84, 84};
    grid->spacing = {6, 6};
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    d->_cellParent = engine::Handle<engine::RectTransform>(cells->GetComponent<engine::RectTransform>());
    // Runs when a cell is made, perhaps long after this function has returned; it captures
    // nothing, so it can't refer to a local that is gone.
    d->_cellTemplate = std::make_shared<engine::Template>("OfflineEarningCell", [](engine::Object& cellRoot) {
        Rect(&cellRoot, {0.5f, 0.5f}, {0, 0}, {84, 84});
        auto* cell = cellRoot.AddComponent<OfflineEarningCell>();
        CommonIcon* icon = IconTemplates::BuildCommonIcon(&cellRoot, "Icon");
        Rect(&icon->GetObject(), {0.5f, 0.5f}, {0, 0}, {IconTemplates::IconSize, IconTemplates::IconSize});
        icon->GetTransform().SetLocalScale({0.7f, 0.7f, 1});
        cell->_icon = engine::Handle<CommonIcon>(icon);
    });
    d->_claimButton = engine::Handle<engine::Button>(TextButton(f.panel, "ClaimButton", "Claim", {0, -260}, {240, 76}, Green1, Green2));
    d->_closeButton = engine::Handle<engine::Button>(CloseButton(f.panel, f.size));
}

}  // namespace Pellmora::World
