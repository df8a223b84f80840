/*
 * Checks the animator's state machine against one shared JSON controller, and then the parser that
 * builds such controllers. The AnimatorTest cases make an animator from that JSON, drive it by
 * parameters, Play or CrossFade, and step the engine in fixed frames, so that frame counts stand
 * for clip time. Events are gathered by a Receiver on the same object or by a handler connected to
 * the animator. The ClipDescriptor cases need no fixture: they feed in broken JSON and the name of
 * a missing resource, and look at the reasons and the log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float Dt = 1.f / 60.f;

// A minion-like controller: a looping idle with a footstep event, an attack with its hit event
// that returns to idle when it ends, and a death reachable from anywhere.
const char* kMinion = R"({
  "name": "Minion",
  "defaultState": "Idle",
  "parameters": [
    {"name": "MoveAmount", "type": "float"},
    {"name": "AttackTrigger", "type": "trigger"},
    {"name": "DieTrigger", "type": "trigger"}
  ],
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true,
     "events": [{"time": 0.25, "function": "Step", "int": 7}],
     "transitions": [{"to": "Attack", "conditions": [{"parameter": "AttackTrigger", "mode": "if"}]},
                     {"to": "Run", "duration": 0.1, "conditions": [{"parameter": "MoveAmount", "mode": "greater", "threshold": 0.5}]}]},
    {"name": "Run", "length": 0.8, "loop": true,
     "transitions": [{"to": "Idle", "duration": 0.1, "conditions": [{"parameter": "MoveAmount", "mode": "less", "threshold": 0.5}]}]},
    {"name": "Attack", "length": 0.5,
     "events": [{"time": 0.2, "function": "OnEvent", "int": 0}],
     "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1.0, "duration": 0}]},
    {"name": "Die", "length": 1.2,
     "events": [{"time": 0.0, "function": "OnEvent", "int": 9}, {"time": 0.9, "function": "OnEvent", "int": 1}]}
  ],
  "anyState": [{"to": "Die", "conditions": [{"parameter": "DieTrigger", "mode": "if"}]}]
})";

// Collects the integers of OnEvent events in the order they arrive. Idle's Step event is left out,
// so time spent in Idle does not disturb the expected lists.
class Receiver : public Component, public AnimationEventReceiver {
public:
    std::vector<int> kinds;
    void OnAnimationEvent(const AnimationEvent& e) override {
        if (e.functionName == "OnEvent") kinds.push_back(e.intParameter);
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    // As a member it is built before the test body runs, so an engine exists by the time
    // MakeAnimator creates its object.
    Engine engine;
    Animator* MakeAnimator() {
        auto controller = AnimatorController::FromJson(kMinion, "test");
        auto* o = Object::Create("Model");
        return o->AddComponent<Animator>(controller);
    }
};

// Each scale gets an engine of its own; the fixture's engine is not stepped here. The handler
// notes scaled time, which is the clock the clip runs on.
TEST_F(AnimatorTest, LoopEventFiresOncePerLoopAtItsTimeWhateverTheTimeScale) {
    for (float scale : {1.f, 2.f, 0.f}) {
        SCOPED_TRACE(scale);
        Engine e;
        Time::SetTimeScale(scale);
        auto* a = Object::Create("Model")->AddComponent<Animator>(AnimatorController::FromJson(kMinion, "test"));
        std::vector<double> at;  // scaled time of each footstep
        a->onAnimationEvent.Connect([&](const AnimationEvent& ev) {
            if (ev.functionName == "Step") {
                EXPECT_EQ(ev.intParameter, 7);
                at.push_back(Time::TimeSinceStart());
            }
        });
        for (int i = 0; i < 180; ++i) e.Step(Dt);  // 3 real seconds
        // Counts the loops whose 0.25 mark lies within the scaled time. At scale 1 that is
        // floor(2.75) + 1 = 3 (0.25, 1.25, 2.25), at scale 2 floor(5.75) + 1 = 6, and at scale 0
        // no time passes, so none.
        size_t expected = scale == 0 ? 0 : size_t(std::floor(3.0 * scale - 0.25)) + 1;
        ASSERT_EQ(at.size(), expected);
        for (size_t k = 0; k < at.size(); ++k) {
            // Dispatched on the first frame whose animator time passes 0.25 + k.
            EXPECT_GE(at[k] + 1e-4, 0.25 + double(k));
            // An event may come late by one frame at most, and a frame is Dt * scale long in
            // scaled time. The 1e-4 on both bounds absorbs the rounding of summed frame times.
            EXPECT_LT(at[k], 0.25 + double(k) + Dt * scale + 1e-4);
        }
    }
}

TEST_F(AnimatorTest, TriggerPlaysAttackOnceThenReturnsToIdle) {
    Animator* a = MakeAnimator();
    auto* r = a->GetObject().AddComponent<Receiver>();
    engine.Step(Dt);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a->SetTrigger("AttackTrigger");
    engine.Step(Dt);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    EXPECT_FALSE(a->GetBool("AttackTrigger")) << "the transition used the trigger";
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    // 40 frames are 0.67 s, longer than the 0.5 s attack, so its exit time is reached and the
    // state returns to Idle without any further parameter.
    for (int i = 0; i < 40; ++i) engine.Step(Dt);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(r->kinds, (std::vector<int>{0})) << "the hit event fires once per swing";
}

// The first 30 frames (0.5 s) end between Die's two events, at 0 and 0.9 s, so the second trigger
// falls in the middle of the clip. If the any-state transition restarted Die, its start event
// would add another 9 to the list.
TEST_F(AnimatorTest, AnyStateDeathFiresItsStartEventAndDoesNotRestartItself) {
    Animator* a = MakeAnimator();
    auto* r = a->GetObject().AddComponent<Receiver>();
    a->SetTrigger("DieTrigger");
    for (int i = 0; i < 30; ++i) engine.Step(Dt);
    a->SetTrigger("DieTrigger");  // a second death while dying changes nothing
    for (int i = 0; i < 120; ++i) engine.Step(Dt);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Die"));
    EXPECT_EQ(r->kinds, (std::vector<int>{9, 1}));
    EXPECT_GE(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.f) << "a clip played once reads 1 or more";
}

TEST_F(AnimatorTest, CrossFadeKeepsTheSourceCurrentUntilItEnds) {
    Animator* a = MakeAnimator();
    engine.Step(Dt);
    // The fade lasts 0.25 * 0.8 = 0.2 s, which is exactly 12 frames: after 11 it is still running,
    // and the twelfth ends it.
    a->CrossFade("Run", 0.25f);  // a quarter of Run's 0.8 s
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo().IsName("Run"));
    for (int i = 0; i < 11; ++i) engine.Step(Dt);  // 0.183 s
    EXPECT_TRUE(a->IsInTransition());
    engine.Step(Dt);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Run"));
    // Run's own time advances during the fade, so it enters as the current state at 0.2 / 0.8 =
    // 0.25 rather than at 0.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 12 * Dt / 0.8f, 1e-4);
}

TEST_F(AnimatorTest, PlayJumpsAndSpeedZeroFreezes) {
    Animator* a = MakeAnimator();
    a->Play("Run", 0, 0.5f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Run"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    a->Play("Run");  // already there: keeps its time
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    a->speed = 0;
    // MoveAmount is 0, which meets Run's condition for going back to Idle, and ten frames outlast
    // that 0.1 s fade. At speed 0 Run still stays the current state.
    for (int i = 0; i < 10; ++i) engine.Step(Dt);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    a->Play("Nowhere");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Run")) << "an unknown state changes nothing";
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(1).IsName("Run")) << "there is no layer 1";
}

TEST_F(AnimatorTest, DampedFloatApproachesItsTargetAndDrivesTransitions) {
    Animator* a = MakeAnimator();
    float prev = 0;
    for (int i = 0; i < 12; ++i) {
        // Every call moves the value part of the way, using the damp time of 0.2 s and the Dt
        // passed in. It must rise each time without reaching or passing 4.
        a->SetFloat("MoveAmount", 4.f, 0.2f, Dt);
        float v = a->GetFloat("MoveAmount");
        EXPECT_GT(v, prev);
        EXPECT_LT(v, 4.f);
        prev = v;
        engine.Step(Dt);
    }
    // The engine is not stepped here: the damping advances by the Dt given to each call. 120 calls
    // make 2 s, ten damp times, which brings the value to within 0.001 of 4.
    for (int i = 0; i < 120; ++i) a->SetFloat("MoveAmount", 4.f, 0.2f, Dt);
    EXPECT_NEAR(a->GetFloat("MoveAmount"), 4.f, 1e-3f);
    // Ten frames are more than the 0.1 s fade from Idle, so Run is the current state and not just
    // the next one.
    for (int i = 0; i < 10; ++i) engine.Step(Dt);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Run"));
    a->SetFloat("Missing", 3);  // unknown parameters are ignored
    EXPECT_EQ(a->GetFloat("Missing"), 0.f);
}

TEST_F(AnimatorTest, EventTimesOfTheClipsAreReadable) {
    Animator* a = MakeAnimator();
    // The clips come in the order of the states in the JSON: Idle, Run, Attack, Die. Indices 2 and
    // 3 below rest on that order.
    auto clips = a->AnimationClips();
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[2]->name, "Attack");
    ASSERT_EQ(clips[3]->events.size(), 2u);
    EXPECT_FLOAT_EQ(clips[3]->events[1].time, 0.9f);
    EXPECT_EQ(clips[3]->events[1].intParameter, 1);
}

TEST(ClipDescriptor, BrokenDescriptorsAreRefusedWithTheirReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {"{", "parse"},
        {R"({"states": []})", "no states"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "listed twice"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "x"}]}]}]})", "unknown state"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "neither conditions nor an exit time"},
        {R"({"parameters": [{"name": "p", "type": "vector"}], "states": [{"name": "A"}]})", "unknown type"},
        {R"({"states": [{"name": "A", "length": "long"}]})", "not a number"},
        {R"({"defaultState": "B", "states": [{"name": "A"}]})", "does not exist"},
    };
    // Each descriptor goes through both entries: Parse must give the reason in its error text, and
    // FromJson must return null and log an error that carries the name it was given.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(ClipDescriptor::Parse(c.json, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Made anew for each case, so an error logged for an earlier descriptor cannot satisfy
        // this check.
        log::Capture logs;
        EXPECT_EQ(AnimatorController::FromJson(c.json, "Anim/Broken"), nullptr);
        EXPECT_TRUE(logs.Contains("Anim/Broken", log::Level::Error));
    }
    // Unlike a length that is not a number, a negative one does not refuse the descriptor.
    auto ok = ClipDescriptor::Parse(R"({"states": [{"name": "A", "length": -2}]})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->states[0].clip.length, 1.f) << "a length that is not positive falls back to 1 s";
}

TEST(ClipDescriptor, MissingResourceGivesNoControllerAndOneWarning) {
    // Clears what earlier loads left behind, so the first Load below really looks for the
    // resource. The second must then answer null from memory, without a second warning.
    AnimatorController::ClearCache();
    log::Capture logs;
    EXPECT_EQ(AnimatorController::Load("Anim/NoSuchModel"), nullptr);
    EXPECT_EQ(AnimatorController::Load("Anim/NoSuchModel"), nullptr);
    EXPECT_EQ(logs.Count(log::Level::Warning), 1);
    // An animator without a controller answers with empty state information.
    Engine e;
    auto* a = Object::Create("M")->AddComponent<Animator>();
    a->SetTrigger("AttackTrigger");
    e.Step(Dt);
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().length, 0.f);
}

}  // namespace
