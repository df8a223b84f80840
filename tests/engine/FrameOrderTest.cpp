/*
 * Checks the order in which the engine calls component hooks and phase handlers, and what
 * creating, destroying, activating, cloning, finding and reparenting objects do within it.
 * Recorders and handlers append names to one shared trace, which a test can clear to look at a
 * single frame before comparing it with the expected order. Waking is immediate when a component
 * is added to an active object, starting waits for a frame, and destruction waits for the end of
 * one. The scaled-time tests count fixed steps or check handles instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Components here hold no reference to the fixture, so their hooks write through this pointer. It
// is null outside a test, and Trace then does nothing.
std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) { if (g_trace) g_trace->push_back(s); }

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    std::string tag_;
    void Awake() override { Trace(tag_ + ".Awake"); }
    void OnEnable() override { Trace(tag_ + ".OnEnable"); }
    void Start() override { Trace(tag_ + ".Start"); }
    void Update() override { Trace(tag_ + ".Update"); }
    void FixedUpdate() override { Trace(tag_ + ".FixedUpdate"); }
    void LateUpdate() override { Trace(tag_ + ".LateUpdate"); }
    void OnDisable() override { Trace(tag_ + ".OnDisable"); }
    void OnDestroy() override { Trace(tag_ + ".OnDestroy"); }
};

// Adds a new Recorder to a fresh object the first time it updates.
class Spawner : public Component {
public:
    bool spawned = false;
    void Update() override {
        Trace("spawner.Update");
        if (!spawned) {
            spawned = true;
            Object::Create("child")->AddComponent<Recorder>("late");
        }
    }
};

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
    std::vector<std::string> trace;
    Engine engine;
};

}  // namespace

TEST_F(FrameOrderTest, HooksRunInFrameOrderWithPhasesBetween) {
    engine.AddPhaseHandler(Phase::Input, [] { Trace("phase.Input"); });
    engine.AddPhaseHandler(Phase::Physics, [] { Trace("phase.Physics"); });
    engine.AddPhaseHandler(Phase::FixedUpdate, [] { Trace("phase.Fixed"); });
    engine.AddPhaseHandler(Phase::Update, [] { Trace("phase.Update"); });
    engine.AddPhaseHandler(Phase::Animate, [] { Trace("phase.Animate"); });
    engine.AddPhaseHandler(Phase::LateUpdate, [] { Trace("phase.Late"); });
    engine.AddPhaseHandler(Phase::EndOfFrame, [] { Trace("phase.End"); });
    Object::Create("a")->AddComponent<Recorder>("a");
    // A frame of 0.02 s is exactly one fixed step, so the fixed hooks appear once. Where a phase
    // has a component hook of the same name, its handler runs after that hook.
    engine.Step(0.02f);
    std::vector<std::string> expected = {
        "a.Awake", "a.OnEnable", "phase.Input", "a.Start", "phase.Physics", "a.FixedUpdate", "phase.Fixed",
        "a.Update", "phase.Update", "phase.Animate", "a.LateUpdate", "phase.Late", "phase.End"};
    EXPECT_EQ(trace, expected);
}

TEST_F(FrameOrderTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    Object::Create("spawner")->AddComponent<Spawner>();
    engine.Step(1.f / 60);
    // late.Awake and late.OnEnable come from inside AddComponent, in the middle of the spawner's
    // Update; no other hook of the new component runs this frame.
    std::vector<std::string> first = {"spawner.Update", "late.Awake", "late.OnEnable"};
    EXPECT_EQ(trace, first);
    trace.clear();
    engine.Step(1.f / 60);
    // Two frames of 1/60 s add up to 0.033 s, past the 0.02 s step, so this frame has one fixed
    // step and about 0.013 s is left over.
    std::vector<std::string> second = {"late.Start", "late.FixedUpdate", "spawner.Update", "late.Update", "late.LateUpdate"};
    EXPECT_EQ(trace, second);
}

TEST_F(FrameOrderTest, DestroyTakesEffectAtEndOfFrame) {
    Object* o = Object::Create("victim");
    o->AddComponent<Recorder>("v");
    Handle<Object> h(o);
    // Never given an object, so it shows that IsDestroyed means the handle had one and lost it,
    // not just that it is empty.
    Handle<Object> never;
    engine.Step(0.01f);
    trace.clear();

    struct Killer : Component {
        Handle<Object> target;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            Destroy(target.Get());
            // Destroy only marks the object, so the handle still reaches it for the rest of this
            // frame.
            sawAliveAfterDestroy = target.Get() != nullptr;
        }
    };
    auto* killer = Object::Create("killer")->AddComponent<Killer>();
    killer->target = h;
    engine.Step(0.01f);  // killer starts and destroys in the same frame
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_TRUE(h.IsDestroyed());
    EXPECT_FALSE(never.IsDestroyed());
    EXPECT_FALSE(never.IsSet());
    EXPECT_EQ(Find("victim"), nullptr);
    // The victim still updated this frame up to the destroy, then disabled and destroyed.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[trace.size() - 2], "v.OnDisable");
    EXPECT_EQ(trace.back(), "v.OnDestroy");
}

TEST_F(FrameOrderTest, FixedStepsFollowScaledTime) {
    int fixed = 0;
    engine.AddPhaseHandler(Phase::FixedUpdate, [&] { ++fixed; });
    struct Case { float scale; float dt; int frames; int expectedFixed; };
    // Expected steps are frames x dt x scale / 0.02: 10 x 0.02 x 2 / 0.02 = 20 at double speed, 5
    // for the 0.01 s frames, none at scale 0.
    for (Case c : {Case{1, 0.02f, 10, 10}, Case{2, 0.02f, 10, 20}, Case{0, 0.02f, 10, 0}, Case{1, 0.01f, 10, 5}}) {
        fixed = 0;
        Time::SetTimeScale(c.scale);
        // Drops the time left over from the case before, which could otherwise tip this one into
        // an extra step.
        engine.Time().fixedAccumulator = 0;
        for (int i = 0; i < c.frames; ++i) engine.Step(c.dt);
        EXPECT_EQ(fixed, c.expectedFixed) << "scale " << c.scale << " dt " << c.dt;
    }
}

TEST_F(FrameOrderTest, InactiveObjectWakesWhenActivatedAndTemplatesWakeWhenWhole) {
    Object* o = Object::Create("sleeper");
    o->SetActive(false);
    o->AddComponent<Recorder>("s");
    EXPECT_TRUE(trace.empty());
    o->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
    trace.clear();

    // Awake sees the sibling component added after it in the recipe.
    struct Seeker : Component {
        bool found = false;
        void Awake() override { found = GetComponent<Recorder>() != nullptr; }
    };
    // The recipe must finish before its components wake: the Seeker is added first and would find
    // no Recorder if AddComponent woke it straight away.
    Template t("Unit", [](Object& root) {
        root.AddComponent<Seeker>();
        root.AddComponent<Recorder>("t");
        Object::Create("Body", &root);
    });
    Object* made = t.Instantiate(Vec3{1, 2, 3}, Quat::Identity());
    EXPECT_TRUE(made->GetComponent<Seeker>()->found);
    EXPECT_NE(made->FindChild("Body"), nullptr);
    EXPECT_EQ(made->GetTransform().Position(), (Vec3{1, 2, 3}));
}

TEST_F(FrameOrderTest, InstantiateCopiesClonableComponentsAndChildren) {
    struct Health : Clonable<Health> { int hp = 10; };
    Object* original = Object::Create("orig");
    original->AddComponent<Health>()->hp = 42;
    Object* child = Object::Create("child", original);
    child->GetTransform().SetLocalPosition({0, 1, 0});
    Object* copy = Instantiate(*original, Vec3{5, 0, 0}, Quat::Identity());
    ASSERT_NE(copy->GetComponent<Health>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Health>()->hp, 42);
    ASSERT_NE(copy->FindChild("child"), nullptr);
    // The child's local offset is kept under the new root: (5, 0, 0) + (0, 1, 0) = (5, 1, 0).
    EXPECT_EQ(copy->FindChild("child")->GetTransform().Position(), (Vec3{5, 1, 0}));
}

TEST_F(FrameOrderTest, DestroyedObjectsTasksEndThroughOnDestroyed) {
    Object* o = Object::Create("bound");
    bool fired = false;
    o->OnDestroyed([&] { fired = true; });
    Destroy(o);
    EXPECT_FALSE(fired);
    engine.Step(0.01f);
    EXPECT_TRUE(fired);
}

TEST_F(FrameOrderTest, DelayedDestroyWaitsForScaledTime) {
    Handle<Object> h(Object::Create("later"));
    Destroy(h.Get(), 0.5f);
    for (int i = 0; i < 20; ++i) engine.Step(0.02f);  // 0.4 s
    EXPECT_FALSE(h.IsDestroyed());
    // Frames at scale 0 add nothing to the 0.4 s, so the delay stands still; six more at scale 1
    // bring it to 0.52 s, past 0.5.
    Time::SetTimeScale(0);
    for (int i = 0; i < 20; ++i) engine.Step(0.02f);
    EXPECT_FALSE(h.IsDestroyed());
    Time::SetTimeScale(1);
    for (int i = 0; i < 6; ++i) engine.Step(0.02f);
    EXPECT_TRUE(h.IsDestroyed());
}

TEST_F(FrameOrderTest, FindByNamePathAndHierarchy) {
    Object* canvas = Object::Create("Canvas");
    Object* panel = Object::Create("Panel", canvas);
    Object* button = Object::Create("Button", panel);
    EXPECT_EQ(Find("Button"), button);
    EXPECT_EQ(Find("Canvas/Panel/Button"), button);
    // A leading slash starts at the top level, and Panel sits under Canvas.
    EXPECT_EQ(Find("/Panel"), nullptr);
    EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
    panel->SetActive(false);
    // Find skips Button since its parent is inactive; FindChild still reaches it and reads its
    // path from canvas down.
    EXPECT_EQ(Find("Button"), nullptr);
    EXPECT_EQ(canvas->FindChild("Panel/Button"), button);
}

TEST_F(FrameOrderTest, ReparentingKeepsWorldPlacement) {
    Object* a = Object::Create("a");
    a->GetTransform().SetPosition({10, 0, 0});
    a->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    a->GetTransform().SetLocalScale({2, 2, 2});
    Object* b = Object::Create("b");
    b->GetTransform().SetPosition({10, 0, 5});
    // SetParent recomputes b's local placement from its world one: under a scale of 2 its local
    // scale must become 0.5 for the world scale to stay 1.
    b->SetParent(a);
    Vec3 p = b->GetTransform().Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    Vec3 local = b->GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, -2.5f, 1e-4);  // 5 along world z is -x in a's frame, halved by its scale
    EXPECT_NEAR(b->GetTransform().LossyScale().x, 1, 1e-4);
}
