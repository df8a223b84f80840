// Rectangles are kept between frames: every kind of change must still reach what is drawn and
// what a touch hits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "UiTestSupport.h"

using namespace engine;
using uitest::Dt;
using uitest::MakeCanvas;
using uitest::MakeRect;

namespace {

void ExpectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// Where the widget's image is drawn this frame.
Rect DrawnRect(const Graphic* g) {
    for (const UIDrawItem& item : ui::CollectDrawList())
        if (item.graphic == g) return item.rect;
    ADD_FAILURE() << "the widget is not drawn";
    return {};
}

// A canvas with a panel inset by 10 pixels, and a 40 x 20 widget hanging from the panel's
// top-right corner (its pivot there).
class LayoutCache : public ::testing::Test {
public:
    void SetUp() override {
        Screen::SetSize(540, 960);
        canvas = MakeCanvas("Canvas");
        panel = Object::Create("Panel", canvas);
        panelRect = panel->AddComponent<RectTransform>();
        panelRect->Stretch({10, 10}, {-10, -10});
        widget = MakeRect("Widget", panel, 0, 0, 40, 20);
        widgetRect = widget->GetComponent<RectTransform>();
        widgetRect->anchorMin = widgetRect->anchorMax = widgetRect->pivot = {1, 1};
        image = widget->AddComponent<Image>();
        engine.Step(Dt);
    }
    void TearDown() override { Screen::SetSize(540, 960); }

    // The widget's rectangle as read, drawn and hit after a frame.
    void ExpectWidgetAt(Rect want) {
        engine.Step(Dt);
        ExpectRect(widgetRect->WorldRect(), want);
        ExpectRect(DrawnRect(image), want);
        EXPECT_EQ(ui::HitTest(want.Center()), image);
        EXPECT_NE(ui::HitTest({want.x - 1, want.Center().y}), image);
    }

    Engine engine;
    Object* canvas = nullptr;
    Object* panel = nullptr;
    RectTransform* panelRect = nullptr;
    Object* widget = nullptr;
    RectTransform* widgetRect = nullptr;
    Image* image = nullptr;
};

TEST_F(LayoutCache, EveryChangeReachesTheDrawnAndTouchedRectangle) {
    ExpectWidgetAt({490, 930, 40, 20});
    struct Case {
        std::string what;
        std::function<void(LayoutCache&)> change;
        Rect want;
    } cases[] = {
        {"widget moved by its field", [](LayoutCache& t) { t.widgetRect->anchoredPosition = {-100, -50}; },
         {390, 880, 40, 20}},
        // The panel's pivot is its centre, (270, 480) on screen.
        {"widget moved by its Transform", [](LayoutCache& t) { t.widget->GetTransform().SetLocalPosition({-100, -100, 0}); },
         {130, 360, 40, 20}},
        {"widget resized", [](LayoutCache& t) { t.widgetRect->sizeDelta = {60, 30}; }, {110, 350, 60, 30}},
        {"parent resized", [](LayoutCache& t) { t.panelRect->sizeDelta = {-120, -120}; }, {60, 300, 60, 30}},
        {"parent scaled", [](LayoutCache& t) { t.panel->GetTransform().SetLocalScale({2, 2, 1}); },
         {-150, 120, 120, 60}},
        {"window resized", [](LayoutCache& t) {
             t.panel->GetTransform().SetLocalScale({1, 1, 1});
             Screen::SetSize(600, 1000);
         },
         {120, 340, 60, 30}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*this);
        ExpectWidgetAt(c.want);
    }
}

TEST_F(LayoutCache, ReparentingUnderAnotherRectangleTakesItsSize) {
    Object* small = MakeRect("Small", canvas, 100, 100, 50, 50);
    widget->SetParent(small, false);
    widgetRect->anchoredPosition = {};
    // The small rectangle's top-right corner is at (125, 125).
    ExpectWidgetAt({85, 105, 40, 20});
}

TEST_F(LayoutCache, LayoutFollowsChildrenSwitchedResizedAndAdded) {
    // A column at the panel's top-left: rows of 30 pixels, 10 apart.
    auto* column = panel->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    Object* rows[3];
    for (int i = 0; i < 3; ++i) rows[i] = MakeRect("Row" + std::to_string(i), panel, 0, 0, 100, 30);
    widget->SetActive(false);
    auto top = [&](int i) {
        engine.Step(Dt);
        return rows[i]->GetComponent<RectTransform>()->WorldRect().YMax();
    };
    const float panelTop = 950;
    EXPECT_FLOAT_EQ(top(2), panelTop - 80);
    rows[0]->SetActive(false);
    EXPECT_FLOAT_EQ(top(2), panelTop - 40);
    rows[0]->SetActive(true);
    EXPECT_FLOAT_EQ(top(2), panelTop - 80);
    rows[1]->GetComponent<RectTransform>()->sizeDelta = {100, 60};
    EXPECT_FLOAT_EQ(top(2), panelTop - 110);
    rows[0]->AddComponent<LayoutElement>()->preferredHeight = 10;
    EXPECT_FLOAT_EQ(top(2), panelTop - 90);
    column->spacing = 0;
    EXPECT_FLOAT_EQ(top(2), panelTop - 70);
    rows[1]->SetAsLastSibling();
    EXPECT_FLOAT_EQ(top(2), panelTop - 10);
}

TEST_F(LayoutCache, WidgetUnderSwitchedParentIsHitOnlyWhileShown) {
    Vec2 centre = widgetRect->WorldRect().Center();
    panel->SetActive(false);
    engine.Step(Dt);
    EXPECT_EQ(ui::HitTest(centre), nullptr);
    widgetRect->anchoredPosition = {-100, 0};  // moved while hidden
    panel->SetActive(true);
    engine.Step(Dt);
    EXPECT_EQ(ui::HitTest(centre), nullptr);
    EXPECT_EQ(ui::HitTest(centre - Vec2{100, 0}), image);
}

// Hidden subtrees are not laid out; one shown again after the window changed must not keep
// its old place, neither as drawn nor in its Transform.
TEST_F(LayoutCache, SubtreeHiddenWhileTheWindowResizedShowsAtItsNewPlace) {
    panel->SetActive(false);
    engine.Step(Dt);
    Screen::SetSize(600, 1000);
    engine.Step(Dt);
    panel->SetActive(true);
    ExpectWidgetAt({550, 970, 40, 20});
    Vec3 pivot = widget->GetTransform().Position();
    EXPECT_FLOAT_EQ(pivot.x, 590);
    EXPECT_FLOAT_EQ(pivot.y, 990);
}

}  // namespace
