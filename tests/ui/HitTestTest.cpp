/*
 * Checks which graphic a touch lands on and whether a click follows. Tests build canvases with
 * overlapping rectangles, feed pointer events, step the engine and then read click counters or ask
 * ui::HitTest directly. The topmost graphic that accepts raycasts takes the touch, even when its
 * button refuses to click, and a click needs press and release on the same button with no drag in
 * between. Cutout overlays and scroll views are tested on top of that, with positions in screen
 * pixels from the bottom-left corner of a 540 x 960 screen.
 */
#include <gtest/gtest.h>

#include "engine/ui/CutoutMask.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "UiTestSupport.h"

using namespace engine;
using uitest::MakeButton;
using uitest::MakeCanvas;
using uitest::MakeRect;
using uitest::Tap;

namespace {

// GoogleTest builds a new fixture for each test, so canvases are made against a new engine each
// time.
class HitTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(HitTest, LaterSiblingOnTopTakesTheTouch) {
    auto* canvas = MakeCanvas("Canvas");
    int under = 0, over = 0;
    // Under spans 50 to 150 in x and Over 70 to 170, so x = 110 is in both and x = 60 in Under
    // alone.
    MakeButton("Under", canvas, 100, 100, 100, 100, &under);
    MakeButton("Over", canvas, 120, 100, 100, 100, &over);
    Tap(engine, {110, 100});  // inside both
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap(engine, {60, 100});  // only under the first
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(HitTest, HigherSortingOrderWinsWhateverTheCreationOrder) {
    // The higher canvas is made first on purpose: if creation order decided, the later Bottom
    // would win.
    auto* top = MakeCanvas("Top", 10);
    auto* bottom = MakeCanvas("Bottom", 0);
    int topClicks = 0, bottomClicks = 0;
    MakeButton("A", top, 100, 100, 100, 100, &topClicks);
    MakeButton("B", bottom, 100, 100, 100, 100, &bottomClicks);
    Tap(engine, {100, 100});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(bottomClicks, 0);
}

TEST_F(HitTest, ChildGraphicWithoutHandlerClicksItsButton) {
    auto* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* b = MakeButton("Button", canvas, 100, 100, 100, 100, &clicks);
    auto* label = MakeRect("Label", &b->GetObject(), 0, 0, 80, 40);
    // MakeRect anchors to the parent's bottom-left corner. With the anchors at the middle, the
    // offset (0, 0) puts the label on the button's centre, (100, 100).
    label->GetComponent<RectTransform>()->anchorMin = label->GetComponent<RectTransform>()->anchorMax = {0.5f, 0.5f};
    label->AddComponent<Text>()->text = "OK";
    // The hit is the label itself, not the button; the click below still counts because it is
    // passed up to the button that holds the label.
    EXPECT_EQ(ui::HitTest({100, 100}), label->GetComponent<Graphic>());
    Tap(engine, {100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, WhatLetsATouchThroughAndWhatBlocksIt) {
    struct Case {
        const char* name;
        void (*cover)(Object&);
        bool reachesButton;
    };
    // Each cover fills the screen and is a later sibling of the button, so a click can be counted
    // only if the cover lets the touch through.
    const Case cases[] = {
        {"a clear image still blocks", [](Object& o) { o.AddComponent<Image>()->color = Color::Clear(); }, false},
        {"a graphic that is no raycast target", [](Object& o) { o.AddComponent<Image>()->raycastTarget = false; }, true},
        {"a group that does not block", [](Object& o) { o.AddComponent<Image>(); o.AddComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
        {"an inactive cover", [](Object& o) { o.AddComponent<Image>(); o.SetActive(false); }, true},
        {"a disabled image", [](Object& o) { o.AddComponent<Image>()->SetEnabled(false); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taps step this engine, not the fixture's; it lives for one pass of the loop, so every
        // case starts with its own.
        Engine e;
        auto* canvas = MakeCanvas("Canvas");
        int clicks = 0;
        MakeButton("Button", canvas, 100, 100, 100, 100, &clicks);
        auto* cover = MakeRect("Cover", canvas, 270, 480, 540, 960);
        c.cover(*cover);
        Tap(e, {100, 100});
        EXPECT_EQ(clicks, c.reachesButton ? 1 : 0);
    }
}

TEST_F(HitTest, NonInteractableButtonAbsorbsTheTouchWithoutClicking) {
    auto* canvas = MakeCanvas("Canvas");
    int under = 0, over = 0;
    MakeButton("Under", canvas, 100, 100, 100, 100, &under);
    Button* b = MakeButton("Over", canvas, 100, 100, 100, 100, &over);
    b->interactable = false;
    Tap(engine, {100, 100});
    EXPECT_EQ(over, 0);
    EXPECT_EQ(under, 0);
    // The button's own flag is put back first, so the second refusal can come only from the
    // CanvasGroup.
    b->interactable = true;
    b->GetObject().AddComponent<CanvasGroup>()->interactable = false;
    Tap(engine, {100, 100});
    EXPECT_EQ(over, 0);
}

TEST_F(HitTest, ReleasingOutsideThePressedButtonDoesNotClick) {
    auto* canvas = MakeCanvas("Canvas");
    int a = 0, b = 0, downs = 0, ups = 0;
    Button* first = MakeButton("A", canvas, 100, 100, 100, 100, &a);
    MakeButton("B", canvas, 300, 100, 100, 100, &b);
    first->onPointerDown.Connect([&] { ++downs; });
    first->onPointerUp.Connect([&] { ++ups; });
    Input::FeedPointerDown({100, 100});
    engine.Step(uitest::Dt);
    // Move and release fall in one frame, over B. The release is still reported to A, which was
    // pressed, while neither button clicks: A was left and B was never pressed.
    Input::FeedPointerMove({300, 100});
    Input::FeedPointerUp({300, 100});
    engine.Step(uitest::Dt);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(HitTest, TapWithinOneFrameStillClicks) {
    auto* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("A", canvas, 100, 100, 100, 100, &clicks);
    // Both events wait for a single Step, so input has to keep the sequence; looking only at the
    // pointer's state at the end of the frame would miss the tap.
    Input::FeedPointerDown({100, 100});
    Input::FeedPointerUp({100, 100});
    engine.Step(uitest::Dt);
    EXPECT_EQ(clicks, 1);
}

// The tutorial overlay: a full-screen dimming image with holes over the elements it points at.
struct Overlay {
    Object* dim;
    CutoutMask* first;
    // Cut out of the drawn image like the first, but it passes no touches, since the filter is
    // given only the first.
    CutoutMask* second;
};

Overlay MakeOverlay(Object* canvas, Vec2 firstHole, Vec2 secondHole) {
    Overlay o;
    o.dim = MakeRect("Dim", canvas, 270, 480, 540, 960);
    o.dim->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};
    auto* filter = o.dim->AddComponent<CutoutRaycastFilter>();
    auto* h1 = MakeRect("Hole1", o.dim, 0, 0, 100, 100);
    auto* h2 = MakeRect("Hole2", o.dim, 0, 0, 100, 100);
    h1->AddComponent<Image>();  // a copy of the element's image, as the overlay makes it
    h2->AddComponent<Image>();
    o.first = h1->AddComponent<CutoutMask>();
    o.second = h2->AddComponent<CutoutMask>();
    // The holes are children of dim, but SetPosition takes screen coordinates, so callers can pass
    // the centre of the element they point at.
    h1->GetComponent<RectTransform>()->SetPosition({firstHole.x, firstHole.y, 0});
    h2->GetComponent<RectTransform>()->SetPosition({secondHole.x, secondHole.y, 0});
    filter->targetMask = o.first;
    return o;
}

TEST_F(HitTest, CutoutPassesTouchesOnlyThroughTheTargetHole) {
    auto* canvas = MakeCanvas("Canvas");
    int a = 0, b = 0, c = 0;
    MakeButton("A", canvas, 100, 100, 100, 100, &a);
    MakeButton("B", canvas, 300, 100, 100, 100, &b);
    MakeButton("C", canvas, 100, 600, 100, 100, &c);
    auto* overlayCanvas = MakeCanvas("Overlay", 50);
    // The second hole lies exactly over B, so B staying at 0 shows that being under a hole is not
    // enough; it has to be the filter's target.
    MakeOverlay(overlayCanvas, {100, 100}, {300, 100});

    Tap(engine, {100, 100});
    EXPECT_EQ(a, 1) << "the first hole lets the touch through";
    Tap(engine, {300, 100});
    EXPECT_EQ(b, 0) << "only the first hole passes touches";
    Tap(engine, {100, 600});
    EXPECT_EQ(c, 0) << "the dimmed layer takes touches outside the holes";
    // The hole is 100 wide around x = 100, so its right edge is at 150: 149 falls inside and 151
    // outside.
    Tap(engine, {149, 100});
    EXPECT_EQ(a, 2) << "just inside the hole's edge";
    Tap(engine, {151, 100});
    EXPECT_EQ(a, 2) << "just outside it";
}

TEST_F(HitTest, CutoutWithoutTargetBlocksEverything) {
    auto* canvas = MakeCanvas("Canvas");
    int a = 0;
    MakeButton("A", canvas, 100, 100, 100, 100, &a);
    auto* overlayCanvas = MakeCanvas("Overlay", 50);
    Overlay o = MakeOverlay(overlayCanvas, {100, 100}, {300, 100});
    // With a null target the filter has no hole to let touches through, so dim blocks the whole
    // screen, A under the first hole included.
    o.dim->GetComponent<CutoutRaycastFilter>()->targetMask = nullptr;
    Tap(engine, {100, 100});
    EXPECT_EQ(a, 0);
}

TEST_F(HitTest, CutoutFollowsItsTargetAndIsDrawnAsAHole) {
    auto* canvas = MakeCanvas("Canvas");
    int a = 0;
    Button* target = MakeButton("A", canvas, 100, 100, 80, 60, &a);
    auto* overlayCanvas = MakeCanvas("Overlay", 50);
    // The first hole starts at (400, 800) and 100 x 100, so matching the target takes both a move
    // and a resize.
    Overlay o = MakeOverlay(overlayCanvas, {400, 800}, {300, 100});
    o.first->fitTarget = target->GetObject().GetComponent<RectTransform>();
    o.first->fitOnLateUpdate = true;
    // Fitting happens during the frame, so one Step must pass before the hole can be read. The 80
    // x 60 target centred on (100, 100) starts at (100 - 40, 100 - 30) = (60, 70).
    engine.Step(uitest::Dt);
    EXPECT_EQ(o.first->HoleRect(), (Rect{60, 70, 80, 60}));
    Tap(engine, {100, 100});
    EXPECT_EQ(a, 1);

    auto items = ui::CollectDrawList();
    const UIDrawItem* dim = nullptr;
    // Iterate by reference: dim keeps the address of an element of items and is read after the
    // loop, where the address of a copy would be dangling.
    for (auto& i : items) {
        EXPECT_FALSE(i.graphic->GetObject().GetComponent<CutoutMask>()) << "holes are not drawn";
        if (&i.graphic->GetObject() == o.dim) dim = &i;
    }
    ASSERT_TRUE(dim);
    // Both masks are cut from the image, although only the first passes touches.
    ASSERT_EQ(dim->holes.size(), 2u);
    EXPECT_EQ(dim->holes[0], (Rect{60, 70, 80, 60}));
}

TEST_F(HitTest, InputSwitchBlocksEverything) {
    auto* canvas = MakeCanvas("Canvas");
    int clicks = 0, downs = 0;
    Button* b = MakeButton("A", canvas, 100, 100, 100, 100, &clicks);
    b->onPointerDown.Connect([&] { ++downs; });
    ui::SetInputEnabled(false);
    Tap(engine, {100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 0);
    // The switch acts on the hit test itself, not only on the delivery of events.
    EXPECT_EQ(ui::HitTest({100, 100}), nullptr);

    ui::SetInputEnabled(true);
    Tap(engine, {100, 100});
    EXPECT_EQ(clicks, 1);

    // Turned off in the middle of a press: the release clicks nothing.
    Input::FeedPointerDown({100, 100});
    engine.Step(uitest::Dt);
    ui::SetInputEnabled(false);
    Input::FeedPointerUp({100, 100});
    engine.Step(uitest::Dt);
    // Input is back on for the next frame, yet no late click comes and the button is not left
    // pressed: the interrupted press was dropped, not postponed.
    ui::SetInputEnabled(true);
    engine.Step(uitest::Dt);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->IsPressed());
}

TEST_F(HitTest, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
    auto* canvas = MakeCanvas("Canvas");
    auto* view = MakeRect("View", canvas, 270, 480, 200, 200);
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    auto* content = MakeRect("Content", view, 0, 0, 200, 600);
    auto* crt = content->GetComponent<RectTransform>();
    // Anchored and pivoted at its top edge, the content lines up with the top of the view at y =
    // 0, and a positive y scrolls it up.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 600};
    crt->anchoredPosition = {0, 0};
    scroll->content = crt;
    int clicks = 0;
    auto* item = MakeButton("Item", content, 100, -50, 200, 100, &clicks);
    auto* irt = item->GetObject().GetComponent<RectTransform>();
    // With its anchor at the content's top-left, (100, -50) is the item's centre: 50 below the
    // top, so it fills the first 100 pixels of the list.
    irt->anchorMin = irt->anchorMax = {0, 1};
    engine.Step(uitest::Dt);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.f, 1e-4f);

    Vec2 p = ui::ScreenCenterOf(item->GetObject());
    Input::FeedPointerDown(p);
    engine.Step(uitest::Dt);
    // Five moves of 20 pixels, one per frame. The content must end up moved by the full 100, so
    // nothing is lost before the drag is recognised.
    for (int i = 1; i <= 5; ++i) {
        Input::FeedPointerMove(p + Vec2{0, 20.f * i});
        engine.Step(uitest::Dt);
    }
    Input::FeedPointerUp(p + Vec2{0, 100});
    engine.Step(uitest::Dt);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(crt->AnchoredPosition().y, 100.f, 1e-3f);

    // Dragged far past its end, the content stops at the bottom of the list.
    Input::FeedPointerDown(p);
    engine.Step(uitest::Dt);
    Input::FeedPointerMove(p + Vec2{0, 2000});
    engine.Step(uitest::Dt);
    Input::FeedPointerUp(p + Vec2{0, 2000});
    engine.Step(uitest::Dt);
    // The range is 600 of content less 200 of view, 400 in all, so 100 + 2000 is held at 400 and
    // the normalized position goes from 1 at the top to 0.
    EXPECT_NEAR(crt->AnchoredPosition().y, 400.f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.f, 1e-4f);

    // An item scrolled out of the viewport takes no touches where it now lies.
    Vec2 outside = ui::ScreenCenterOf(item->GetObject());
    // The view's top edge is at 480 + 100 = 580. The item's centre is now at 530 + 400 = 930,
    // still on the 960-high screen, so the null target below comes from clipping by the view.
    EXPECT_GT(outside.y, 580.f);
    EXPECT_EQ(ui::PressTargetAt(outside), nullptr);
}

}  // namespace
