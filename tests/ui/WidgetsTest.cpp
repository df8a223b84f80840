/*
 * Checks the placing arithmetic of rectangles and layouts, then sliders, toggles, rich text and a
 * particle attractor. Most tests set fields on components under a canvas and compare the resulting
 * rectangles or values with numbers worked out by hand for a 540 x 960 screen. Layout results need
 * ui::UpdateLayout first, while a plain RectTransform can be read straight after its fields
 * change. Tests of interaction record callbacks in a list or counter, so they also check how often
 * and in what order a change is reported.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIParticle.h"
#include "UiTestSupport.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeRect;
using uitest::Tap;

namespace {

class Widgets : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(Widgets, RectTransformPlacesByAnchorsAndPivot) {
    auto* canvas = MakeCanvas("Canvas");
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect expected;
    };
    // In turn: hung from the bottom-left corner, hung from the top-right, stretched over the whole
    // canvas, and a strip along the top. In the second the pivot is at (540 - 10, 960 - 20) =
    // (530, 940), so the rectangle starts at (430, 890). In the third sizeDelta is added to the
    // anchored span: 540 - 40 = 500 and 960 - 60 = 900.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {100, 100}, {50, 75, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {430, 890, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {0, 0}, {20, 30, 500, 900}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, 0}, {0, 840, 540, 120}},
    };
    for (const auto& c : cases) {
        auto* o = Object::Create("R", canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->anchoredPosition = c.anchored;
        EXPECT_EQ(rt->WorldRect(), c.expected);
    }
}

TEST_F(Widgets, MovingTheTransformMovesTheRectangle) {
    auto* canvas = MakeCanvas("Canvas");
    auto* panel = MakeRect("Panel", canvas, 270, 480, 200, 200);
    auto* child = MakeRect("Child", panel, 0, 0, 20, 20);
    auto* rt = child->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    EXPECT_EQ(rt->Position(), (Vec3{270, 480, 0}));
    child->GetTransform().SetPosition({300, 500, 0});
    // The anchor is the panel's centre, (270, 480), so the new place is kept as the offset (300 -
    // 270, 500 - 480).
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{30, 20}));
    // Re-parented keeping its place on screen, it stays where it was.
    child->SetParent(canvas, true);
    EXPECT_EQ(rt->WorldRect().Center(), (Vec2{300, 500}));
    // Scale grows the rectangle about its pivot.
    child->GetTransform().SetLocalScale({2, 2, 1});
    // The pivot stays at (300, 500) while the side doubles from 20 to 40, so each edge lies 20
    // away from it.
    EXPECT_EQ(rt->WorldRect(), (Rect{280, 480, 40, 40}));
}

TEST_F(Widgets, VerticalAndGridLayouts) {
    auto* canvas = MakeCanvas("Canvas");
    auto* list = MakeRect("List", canvas, 270, 480, 200, 300);
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 10, 5, 5};
    v->spacing = 4;
    v->childAlignment = TextAnchor::UpperCenter;
    for (int i = 0; i < 3; ++i) MakeRect("Row", list, 0, 0, 100, 40);
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    ui::UpdateLayout();
    // 5 + 3 × 40 + 2 × 4 + 5 = 138 tall, centred on 480.
    Rect lr = list->GetComponent<RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(lr.height, 138.f);
    for (int i = 0; i < 3; ++i) {
        Rect r = list->GetChild(i)->GetComponent<RectTransform>()->WorldRect();
        // The list is centred on x = 270 and its side paddings are equal, so a row 100 wide starts
        // at 270 - 50 = 220.
        EXPECT_FLOAT_EQ(r.x, 220.f);
        // Rows go down from the top padding in steps of 40 + 4 = 44.
        EXPECT_FLOAT_EQ(r.YMax(), lr.YMax() - 5 - i * 44.f);
    }

    auto* grid = MakeRect("Grid", canvas, 270, 480, 330, 400);
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    for (int i = 0; i < 5; ++i) MakeRect("Cell", grid, 0, 0, 1, 1);
    ui::UpdateLayout();
    int cols, rows;
    // Three cells need 3 × 100 + 2 × 10 = 320 of the 330 available and a fourth would need 430, so
    // five cells make two rows.
    g->GridShape(5, cols, rows);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(rows, 2);
    Rect gr = grid->GetComponent<RectTransform>()->WorldRect();
    Rect fourth = grid->GetChild(3)->GetComponent<RectTransform>()->WorldRect();
    // The fourth cell opens the second row, and its bottom edge is two cells and one gap below the
    // top: 100 + 10 + 100 = 210. The cells were made 1 x 1, so their size comes from the group
    // too.
    EXPECT_EQ(fourth, (Rect{gr.x, gr.YMax() - 210, 100, 100}));
}

TEST_F(Widgets, SliderFollowsThePointerOnlyWhenInteractable) {
    auto* canvas = MakeCanvas("Canvas");
    auto* o = MakeRect("Slider", canvas, 270, 100, 200, 20);
    o->AddComponent<Image>();
    auto* fill = MakeRect("Fill", o, 0, 0, 0, 0);
    // Stretched without insets, so the fill's width is exactly the value's share of the slider.
    fill->GetComponent<RectTransform>()->Stretch();
    auto* s = o->AddComponent<Slider>();
    s->fillRect = fill->GetComponent<RectTransform>();
    s->maxValue = 10;
    s->wholeNumbers = true;
    std::vector<float> changes;
    s->onValueChanged.Connect([&](float v) { changes.push_back(v); });
    // The slider starts at 270 - 100 = 170, so this tap is 26% along: 2.6 of 10, rounded to 3 by
    // wholeNumbers. The fill is then 200 × 0.3 = 60 wide.
    Tap(engine, {170 + 200 * 0.26f, 100});
    EXPECT_EQ(s->Value(), 3.f);
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->WorldRect().width, 60.f);
    s->SetValue(42);
    EXPECT_EQ(s->Value(), 10.f);
    s->SetValueWithoutNotify(5);
    // One entry for the whole tap and one for the clamped 42; the silent set to 5 adds none.
    EXPECT_EQ(changes, (std::vector<float>{3, 10}));
    s->interactable = false;
    Tap(engine, {180, 100});
    EXPECT_EQ(s->Value(), 5.f);
}

TEST_F(Widgets, TogglesInAGroupKeepOneOn) {
    auto* canvas = MakeCanvas("Canvas");
    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* t[2];
    for (int i = 0; i < 2; ++i) {
        auto* o = MakeRect("T", canvas, 100 + 200.f * i, 100, 100, 100);
        o->AddComponent<Image>();
        t[i] = o->AddComponent<Toggle>();
        t[i]->group = group;
    }
    // The starting state is set without notice and before the handlers are connected, so the log
    // holds only what the taps cause.
    t[0]->SetIsOnWithoutNotify(true);
    std::vector<int> log;
    // The number tells the toggle and its sign the new state, so one list shows the order across
    // both.
    t[0]->onValueChanged.Connect([&](bool on) { log.push_back(on ? 1 : -1); });
    t[1]->onValueChanged.Connect([&](bool on) { log.push_back(on ? 2 : -2); });
    Tap(engine, {300, 100});
    EXPECT_FALSE(t[0]->IsOn());
    EXPECT_TRUE(t[1]->IsOn());
    Tap(engine, {300, 100});  // the only one on cannot be switched off
    EXPECT_TRUE(t[1]->IsOn());
    // The toggle going off reports before the one coming on, and the refused second tap reports
    // nothing.
    EXPECT_EQ(log, (std::vector<int>{-1, 2}));
}

TEST(RichText, ColourTagsSplitRuns) {
    auto runs = Text::ParseRichText("Get <color=#FF0000>100</color> coins <b>now</b> <nope> <color=#12>x", Color::White(), 20, false);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Get ");
    EXPECT_EQ(runs[1].text, "100");
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].text, " coins ");
    EXPECT_EQ(runs[2].color, Color::White());
    EXPECT_EQ(runs[3].text, "now");
    EXPECT_TRUE(runs[3].bold);
    // The unknown tag and the colour with too few digits do not split the text, so everything
    // after the closing bold tag is one run.
    EXPECT_EQ(runs[4].text, " <nope> <color=#12>x") << "malformed tags are shown as written";
    Text t;
    t.text = "<color=yellow>Lv.</color>5";
    // Named colours are recognised as well as hex ones, and PlainText leaves the accepted tags
    // out.
    EXPECT_EQ(t.PlainText(), "Lv.5");
}

TEST_F(Widgets, AttractorReportsEachArrivingParticleOnce) {
    auto* canvas = MakeCanvas("Canvas");
    auto* emitter = MakeRect("Emitter", canvas, 100, 100, 10, 10);
    emitter->AddComponent<UIParticle>();
    auto* ps = emitter->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 0.6f;
    ps->main.startSpeed = 50;
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    // With no automatic start and a zero rate, the burst set off by Play below is the only source
    // of particles.
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 10, 1, 0.01f}};
    ps->randomSeed = 7;
    auto* target = MakeRect("Target", canvas, 400, 850, 40, 40);
    auto* attractor = target->AddComponent<UIParticleAttractor>();
    attractor->particleSystems = {ps};
    attractor->delayRate = 0.2f;
    attractor->maxSpeed = 1500;
    int arrivals = 0;
    attractor->onAttracted.Connect([&] { ++arrivals; });

    // Replaces the count of 10 given in the burst above, so exactly 6 arrivals are due.
    ps->SetBurstCounts(6);
    ps->Play();
    // 120 steps of 1/60 second make 2 seconds, more than three times the 0.6 second lifetime. An
    // exact count of 6 rules out both lost particles and ones reported twice.
    for (int i = 0; i < 120; ++i) engine.Step(uitest::Dt);
    EXPECT_EQ(arrivals, 6) << "every particle arrives though its life is shorter than the flight";
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

}  // namespace
