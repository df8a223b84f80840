// Rectangles are kept between frames: every kind of change must still reach what is drawn and
// what a touch hits.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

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

// Layout passes are skipped while nothing they read has changed. Whatever changes alone on a
// screen that has settled must come out as on the same screen built with it from the start:
// as laid out, as drawn and in the objects' Transforms.
struct Column {
    Object* canvas = nullptr;
    Object* panel = nullptr;
    RectTransform* panelRect = nullptr;
    LayoutGroup* group = nullptr;
    VerticalLayoutGroup* vertical = nullptr;
    GridLayoutGroup* grid = nullptr;
    ContentSizeFitter* fit = nullptr;
    Object* rows[3] = {};
    LayoutElement* elements[3] = {};
    Object* label = nullptr;
    Text* labelText = nullptr;
    Canvas* nested = nullptr;
};

// A canvas with a panel that lays out three rows (a column or a grid) and fits its height to
// them, a label beside the rows that the layout leaves alone, and a canvas nested in the panel;
// a spare rectangle outside the panel.
Column BuildColumn(bool asGrid) {
    Column c;
    c.canvas = MakeCanvas("Canvas");
    c.panel = MakeRect("Panel", c.canvas, 270, 600, 300, 100);
    c.panelRect = c.panel->GetComponent<RectTransform>();
    if (asGrid) {
        c.group = c.grid = c.panel->AddComponent<GridLayoutGroup>();
        c.grid->cellSize = {90, 40};
        c.grid->spacing = {5, 5};
    } else {
        c.group = c.vertical = c.panel->AddComponent<VerticalLayoutGroup>();
        c.vertical->spacing = 4;
    }
    c.group->padding = {2, 2, 3, 3};
    c.fit = c.panel->AddComponent<ContentSizeFitter>();
    c.fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        c.rows[i] = MakeRect("Row" + std::to_string(i), c.panel, 0, 0, 80 + 10.f * i, 20 + 5.f * i);
        c.rows[i]->AddComponent<Image>();
        c.elements[i] = c.rows[i]->AddComponent<LayoutElement>();
    }
    c.elements[0]->preferredHeight = 30;
    c.elements[0]->SetEnabled(false);
    c.label = MakeRect("Label", c.panel, 10, 10, 60, 20);
    c.label->AddComponent<LayoutElement>()->ignoreLayout = true;
    c.labelText = c.label->AddComponent<Text>();
    c.labelText->text = "before";
    MakeRect("Spare", c.canvas, 400, 100, 70, 35)->AddComponent<Image>();
    Object* inner = MakeRect("Inner", c.panel, 40, 40, 50, 50);
    c.nested = inner->AddComponent<Canvas>();
    MakeRect("InnerImage", inner, 25, 25, 30, 30)->AddComponent<Image>();
    return c;
}

// Where every object of the canvas is (its Transform, not brought up to date by reading), then
// what is drawn, as text lines.
std::vector<std::string> Look(const Column& c) {
    std::vector<std::string> out;
    char line[200];
    std::function<void(const Object&)> walk = [&](const Object& o) {
        Vec3 p = o.GetTransform().Position();
        std::snprintf(line, sizeof line, "%s at %.2f %.2f", o.Path().c_str(), p.x, p.y);
        out.push_back(line);
        for (const Object* ch : o.Children())
            if (ch->ActiveSelf()) walk(*ch);
    };
    walk(*c.canvas);
    for (const UIDrawItem& item : ui::CollectDrawList()) {
        Rect r = item.rect;
        std::snprintf(line, sizeof line, "drawn %s %.2f %.2f %.2f %.2f", item.graphic->GetObject().Path().c_str(), r.x,
                      r.y, r.width, r.height);
        out.push_back(line);
        if (auto* t = dynamic_cast<const Text*>(item.graphic)) out.push_back("text " + t->text);
    }
    return out;
}

// A write to a rectangle setting's x or y alone would go uncounted: it does not compile.
static_assert(!std::is_assignable_v<decltype((std::declval<RectTransform&>().sizeDelta.x)), float>);
static_assert(std::is_assignable_v<decltype((std::declval<RectTransform&>().sizeDelta)), Vec2>);

TEST(LayoutSkipping, EveryChangeAloneComesOutAsOnAScreenBuiltWithIt) {
    struct Case {
        const char* what;
        std::function<void(Column&)> change;
        bool gridOnly = false, columnOnly = false;
    } cases[] = {
        {"a row resized", [](Column& c) { c.rows[1]->GetComponent<RectTransform>()->sizeDelta = {120, 50}; }},
        {"the label's anchors", [](Column& c) {
             auto* rt = c.label->GetComponent<RectTransform>();
             rt->anchorMin = rt->anchorMax = {1, 1};
         }},
        {"the label's pivot", [](Column& c) { c.label->GetComponent<RectTransform>()->pivot = {0, 0}; }},
        {"the panel resized", [](Column& c) { c.panelRect->sizeDelta = {400, 100}; }},
        {"the panel moved", [](Column& c) { c.panelRect->anchoredPosition = {200, 500}; }},
        {"one side of the padding", [](Column& c) { c.group->padding.left = 12; }},
        {"the whole padding", [](Column& c) { c.group->padding = {4, 4, 20, 2}; }},
        {"the alignment", [](Column& c) { c.group->childAlignment = TextAnchor::UpperRight; }},
        {"the spacing", [](Column& c) { c.vertical->spacing = 15; }, false, true},
        {"children stretched", [](Column& c) {
             c.vertical->childControlWidth = true;
             c.vertical->childForceExpandWidth = true;
         }, false, true},
        {"the order reversed", [](Column& c) { c.vertical->reverseArrangement = true; }, false, true},
        {"the cell size", [](Column& c) { c.grid->cellSize = {70, 30}; }, true},
        {"the grid's spacing", [](Column& c) { c.grid->spacing = {20, 1}; }, true},
        {"one column", [](Column& c) {
             c.grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             c.grid->constraintCount = 1;
         }, true},
        {"an element's height", [](Column& c) { c.elements[1]->preferredHeight = 70; }},
        {"an element's width", [](Column& c) { c.elements[2]->preferredWidth = 150; }},
        {"an element switched on", [](Column& c) { c.elements[0]->SetEnabled(true); }},
        {"the width fitted too", [](Column& c) { c.fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize; }},
        {"a row hidden", [](Column& c) { c.rows[1]->SetActive(false); }},
        {"the panel hidden", [](Column& c) { c.panel->SetActive(false); }},
        {"rows reordered", [](Column& c) { c.rows[2]->SetSiblingIndex(0); }},
        {"a row destroyed", [](Column& c) { Destroy(c.rows[1]); }},
        {"a row added", [](Column& c) { MakeRect("Row3", c.panel, 0, 0, 60, 60)->AddComponent<Image>(); }},
        {"a row moved out", [](Column& c) {
             // Placed anew by hand: where the layout had put it does not count.
             c.rows[0]->SetParent(c.canvas, false);
             auto* rt = c.rows[0]->GetComponent<RectTransform>();
             rt->anchorMin = rt->anchorMax = {0, 0};
             rt->sizeDelta = {80, 20};
             rt->anchoredPosition = {50, 50};
         }},
        {"a row moved in", [](Column& c) { c.canvas->FindChild("Spare")->SetParent(c.panel, false); }},
        {"an element added", [](Column& c) { c.label->GetComponent<LayoutElement>()->ignoreLayout = false; }},
        {"the nested canvas drawn on its own", [](Column& c) { c.nested->overrideSorting = true; }},
        {"the window resized", [](Column&) { Screen::SetSize(600, 1000); }},
        {"the label's text", [](Column& c) { c.labelText->text = "after"; }},
    };
    for (bool asGrid : {false, true}) {
        for (const Case& k : cases) {
            if ((k.gridOnly && !asGrid) || (k.columnOnly && asGrid)) continue;
            SCOPED_TRACE(std::string(k.what) + (asGrid ? " (grid)" : " (column)"));
            std::vector<std::string> changed, built;
            {
                Engine settled;
                Column c = BuildColumn(asGrid);
                for (int i = 0; i < 5; ++i) settled.Step(Dt);
                k.change(c);
                for (int i = 0; i < 2; ++i) settled.Step(Dt);
                changed = Look(c);
            }
            {
                Engine fresh;
                Column c = BuildColumn(asGrid);
                k.change(c);
                for (int i = 0; i < 2; ++i) fresh.Step(Dt);
                built = Look(c);
            }
            EXPECT_EQ(changed, built);
        }
    }
}

}  // namespace
