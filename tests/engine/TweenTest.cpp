/*
 * Plays tweens at a fixed 0.02 s a frame and checks the values, callbacks and awaiting tasks they
 * leave behind. The fixture owns the engine, Steps advances it, and FloatTo builds a linear tween
 * over a local float, so expected values follow from frame counts. A new tween spends its first
 * frame showing its start, so n steps play n - 1 frames of time: 26 steps put a one-second tween
 * at 0.5 s. The same counting carries over to sequences, loops, typed text, transforms and UI
 * elements, along with the ways a tween can end early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/task/Awaitables.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiShortcuts.h"

using namespace engine;
using namespace engine::tween;

namespace {

constexpr float kDt = 0.02f;

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    // The getter and setter hold a reference to value, so the float must outlive every frame in
    // which the tween plays. The linear ease keeps progress proportional to time, which lets the
    // tests name exact halves and quarters.
    Tween FloatTo(float& value, float end, float duration) {
        return To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, ValueTweenRunsItsDurationAndCompletesOnce) {
    float v = 0;
    int completions = 0, starts = 0;
    FloatTo(v, 10, 1.f).OnStart([&] { ++starts; }).OnComplete([&] { ++completions; });
    Steps(1);  // the frame it was made in shows the start
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_EQ(starts, 1);
    Steps(25);
    EXPECT_NEAR(v, 5, 1e-3);
    Steps(25);
    EXPECT_NEAR(v, 10, 1e-4);
    EXPECT_EQ(completions, 1);
    Steps(5);
    EXPECT_EQ(completions, 1);
    // A finished tween must also leave the set of playing ones, not merely stop writing its value.
    EXPECT_EQ(PlayingCount(), 0u);
}

struct ClockCase {
    const char* name;
    bool unscaled;
    float timeScale;
    // Half of the duration in real time: 10 frames of 0.02 s are 0.2 s of 0.4 s, giving 0.5. At
    // half speed only 0.1 s passes, giving 0.25.
    float expectedAfter10Frames;  // of a 0..1 linear tween over 0.4 s
};

TEST_F(TweenTest, TweensFollowScaledOrRealTime) {
    const ClockCase cases[] = {
        {"scaled", false, 1.f, 0.5f},
        {"scaled at half speed", false, 0.5f, 0.25f},
        {"scaled stands still at 0", false, 0.f, 0.f},
        {"real time at 0", true, 0.f, 0.5f},
    };
    for (const auto& c : cases) {
        Engine e;
        Time::SetTimeScale(c.timeScale);
        float v = 0;
        To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.f, 0.4f)
            .SetEase(Ease::Linear)
            .SetUpdate(c.unscaled);
        // One step more than the ten that are measured, because the first shows the start value.
        for (int i = 0; i < 11; ++i) e.Step(kDt);
        EXPECT_NEAR(v, c.expectedAfter10Frames, 1e-4) << c.name;
    }
}

TEST_F(TweenTest, KillWithOrWithoutCompletion) {
    float a = 0, b = 0;
    int aDone = 0, bDone = 0, aKilled = 0;
    Tween ta = FloatTo(a, 4, 1).OnComplete([&] { ++aDone; }).OnKill([&] { ++aKilled; });
    Tween tb = FloatTo(b, 4, 1).OnComplete([&] { ++bDone; });
    Steps(10);
    ta.Kill(true);
    // Ending a tween that has already ended must do nothing: the second Kill and the Complete
    // after it may not raise either counter past 1.
    ta.Kill(true);
    ta.Complete();
    // Taken before the kill, at about 0.72 (nine frames of 0.02 s towards 4), to show that a plain
    // Kill leaves the value where it was instead of jumping to the end.
    float bAtKill = b;
    tb.Kill();
    Steps(10);
    EXPECT_FLOAT_EQ(a, 4);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(aKilled, 1);
    EXPECT_FLOAT_EQ(b, bAtKill);
    EXPECT_EQ(bDone, 0);
    EXPECT_FALSE(ta.IsActive());

    // A bar that is asked twice in quick succession: the first jumps to its end first.
    float bar = 0;
    Tween first = FloatTo(bar, 0.8f, 0.4f);
    Steps(2);
    first.Complete();
    EXPECT_FLOAT_EQ(bar, 0.8f);
    // The new tween starts from 0.8, where Complete left the bar. With the first one finished, no
    // other tween writes to bar while this one runs.
    FloatTo(bar, 0.5f, 0.4f);
    Steps(30);
    EXPECT_FLOAT_EQ(bar, 0.5f);
}

TEST_F(TweenTest, TweenBoundToADestroyedObjectStopsWithoutCallbacks) {
    Object* o = Object::Create("owner");
    float v = 0;
    int callbacks = 0;
    Tween t = FloatTo(v, 1, 1)
                  .SetLink(*o)
                  .OnUpdate([&] { ++callbacks; })
                  .OnComplete([&] { ++callbacks; })
                  .OnKill([&] { ++callbacks; });
    // The tween is passed by value, so the coroutine holds its own handle while suspended and does
    // not depend on the caller's variable.
    auto waitBody = [](Tween tw) -> task::Task<void> { co_await tw.ToTask(); };
    auto waiting = waitBody(t);
    Steps(5);
    Destroy(o);
    Steps(1);  // the object goes at the end of this frame
    // Read after the frame that removes the object, so whatever ran up to then is not counted.
    // From here on no update, completion or kill callback may arrive.
    int before = callbacks;
    float at = v;
    Steps(60);
    EXPECT_EQ(callbacks, before);
    EXPECT_FLOAT_EQ(v, at);
    EXPECT_FALSE(t.IsActive());
    // The awaiting task has to end as well: a tween that dies with its object cancels the wait,
    // which would otherwise never finish.
    EXPECT_TRUE(waiting.IsCanceled());
}

TEST_F(TweenTest, AwaitingATweenEndsWhenItCompletes) {
    float v = 0;
    Tween t = FloatTo(v, 1, 0.1f);
    bool after = false;
    // The captures live in the lambda object and not in the coroutine's frame, so body must stay
    // in scope until the task has resumed and set after.
    auto body = [&](Tween tw) -> task::Task<void> {
        co_await tw.ToTask();
        after = true;
    };
    auto task = body(t);
    // Five steps play 0.08 s of the 0.1 s tween, so the task is still waiting. Two more pass the
    // end and resume it.
    Steps(5);
    EXPECT_FALSE(after);
    Steps(2);
    EXPECT_TRUE(after);
}

TEST_F(TweenTest, SequencePlacesItemsOnOneTimeline) {
    std::vector<std::string> log;
    float x = 0, y = 0;
    auto seq = Sequence::Create();
    // Append starts at the current end, Join at the start of the item appended last, and Insert at
    // a given time. Here the interval fills 0 to 0.1, x runs 0.1 to 0.3, the joined y 0.1 to 0.2,
    // the callback sits at 0.3 and the inserted tween runs 0 to 0.05.
    seq.AppendInterval(0.1f)
        .Append(FloatTo(x, 1, 0.2f).OnComplete([&] { log.push_back("x"); }))
        .Join(FloatTo(y, 1, 0.1f).OnComplete([&] { log.push_back("y"); }))
        .AppendCallback([&] { log.push_back("callback"); })
        .Insert(0, FloatTo(y, 2, 0.05f).OnComplete([&] { log.push_back("early"); }));
    seq.OnComplete([&] { log.push_back("sequence"); });
    // 0.1 of interval plus 0.2 of x. The joined and inserted tweens end earlier, so they add no
    // length.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.3f);
    Steps(1);
    Steps(3);  // 0.06 s
    EXPECT_EQ(log, std::vector<std::string>{"early"});
    EXPECT_FLOAT_EQ(x, 0);
    Steps(7);  // 0.2 s: y (joined at 0.1) is done, x is half way
    EXPECT_NEAR(x, 0.5f, 1e-3);
    Steps(5);
    // At 0.3 s three things fall due in the same frame, and their order is fixed: the tween's
    // completion, the callback appended after it, then the sequence's own completion.
    EXPECT_EQ(log, (std::vector<std::string>{"early", "y", "x", "callback", "sequence"}));
    EXPECT_FLOAT_EQ(x, 1);
}

TEST_F(TweenTest, BannerSequenceWaitsFadesThenHides) {
    float alpha = 1;
    bool hidden = false;
    auto seq = Sequence::Create();
    seq.AppendInterval(2.5f).Append(FloatTo(alpha, 0, 1)).AppendCallback([&] { hidden = true; });
    // One frame for the start plus 125 × 0.02 = 2.5 s, which ends exactly where the fade begins,
    // so alpha is still 1.
    Steps(1 + 125);
    EXPECT_FLOAT_EQ(alpha, 1);
    Steps(25);
    EXPECT_NEAR(alpha, 0.5f, 1e-3);
    EXPECT_FALSE(hidden);
    Steps(25);
    EXPECT_TRUE(hidden);
    // Killing a sequence with completion runs what is left of it.
    float a2 = 1;
    bool hidden2 = false;
    auto seq2 = Sequence::Create();
    seq2.AppendInterval(2.5f).Append(FloatTo(a2, 0, 1)).AppendCallback([&] { hidden2 = true; });
    // Only 0.04 s in, still inside the interval, so neither the fade nor the callback has begun
    // when the kill arrives.
    Steps(3);
    seq2.Kill(true);
    EXPECT_FLOAT_EQ(a2, 0);
    EXPECT_TRUE(hidden2);

    // Killing a sequence ends a task that awaits one of its tweens.
    float a3 = 0;
    Tween inner = FloatTo(a3, 1, 1);
    auto seq3 = Sequence::Create();
    seq3.Append(inner);
    auto waitBody = [](Tween tw) -> task::Task<void> { co_await tw.ToTask(); };
    auto waiting = waitBody(inner);
    Steps(2);
    seq3.Kill();
    // Checked with no step in between: the cancellation reaches the waiting task during Kill
    // itself.
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_FALSE(inner.IsActive());
}

struct LoopCase {
    const char* name;
    LoopType type;
    // Yoyo runs its second loop backwards, so 80 percent reads 1 - 0.8 = 0.2. Incremental adds the
    // full change after each loop, so the third reads 2 + 0.8 = 2.8.
    std::vector<float> at80Percent;  // value 0.08 s into each of three 0.1 s loops
    float end;
};

TEST_F(TweenTest, LoopsRestartYoyoOrIncrement) {
    const LoopCase cases[] = {
        {"restart", LoopType::Restart, {0.8f, 0.8f, 0.8f}, 1},
        {"yoyo", LoopType::Yoyo, {0.8f, 0.2f, 0.8f}, 1},
        {"incremental", LoopType::Incremental, {0.8f, 1.8f, 2.8f}, 3},
    };
    for (const auto& c : cases) {
        Engine e;
        float v = 0;
        int steps = 0;
        To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.f, 0.1f)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; });
        // Uses up the frame that shows the start, so each pass below covers one whole loop: four
        // steps to 0.08 s, a reading, and a fifth step to the loop's end.
        e.Step(kDt);
        std::vector<float> seen;
        for (int loop = 0; loop < 3; ++loop) {
            for (int i = 0; i < 4; ++i) e.Step(kDt);
            seen.push_back(v);
            e.Step(kDt);
        }
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], c.at80Percent[i], 1e-3) << c.name << " loop " << i;
        EXPECT_NEAR(v, c.end, 1e-4) << c.name;
        EXPECT_EQ(steps, 3) << c.name;
    }
}

TEST_F(TweenTest, DelayHoldsTheStartValueReadUntilItPlays) {
    float v = 0;
    FloatTo(v, 1, 0.1f).SetDelay(0.1f);
    Steps(3);
    v = 0.5f;  // changed during the delay: the tween starts from here
    // Eleven steps in all make 0.2 s, the delay and the duration together.
    Steps(8);
    EXPECT_NEAR(v, 1, 1e-4);
}

TEST_F(TweenTest, IntegerTweenWritesEveryIntermediateValue) {
    int shown = 100;
    std::vector<int> seen;
    Virtual<int>(100, 110, 0.1f, [&](const int& v) {
        shown = v;
        // Frames that repeat the last value are dropped, so the list holds the changes in the
        // order they were shown.
        if (seen.empty() || seen.back() != v) seen.push_back(v);
    }).SetEase(Ease::Linear);
    Steps(7);
    EXPECT_EQ(shown, 110);
    EXPECT_EQ(seen.front(), 100);
    EXPECT_EQ(seen.back(), 110);
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the enum running without gaps from Linear to InOutBounce. An ease placed outside
    // that range would not be visited.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-5) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-5) << e;
        // Just before the end the curve must already be close to 1, which catches an ease that
        // reaches it by a sudden jump.
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.999f), 1, 0.05) << e;
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f);  // overshoots
}

TEST_F(TweenTest, TypewriterKeepsTagsWhole) {
    struct Case {
        const char* text;
        int visible;
        const char* expected;
    };
    // The count covers visible characters, not bytes: tags cost nothing and each three-byte
    // sequence is one character. A cut inside a tag pair still gets its closing tag, and a tag
    // directly after the last visible character is kept, as in "a<b>".
    const Case cases[] = {
        {"Hello", 3, "Hel"},
        {"<color=#FF0000>Hel</color>lo", 2, "<color=#FF0000>He</color>"},
        {"<color=#FF0000>Hel</color>lo", 4, "<color=#FF0000>Hel</color>l"},
        {"a<b>c", 1, "a<b>"},
        {"1 < 2", 3, "1 <"},  // a lone '<' is text
        {"\xE3\x81\x82\xE3\x81\x84", 1, "\xE3\x81\x82"},
        {"Hi", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TypewriterText(c.text, c.visible), c.expected) << c.text;
    EXPECT_EQ(VisibleLength("<color=#FF0000>Hel</color>lo"), 5);

    std::string label;
    Typewriter([&](const std::string& s) { label = s; }, "<b>abcd</b>", 0.08f);
    // Four letters over 0.08 s are one per frame, so after the start frame two steps show two
    // letters.
    Steps(3);
    EXPECT_EQ(label, "<b>ab</b>");
    Steps(2);
    EXPECT_EQ(label, "<b>abcd</b>");
}

TEST_F(TweenTest, PunchShakeAndJumpEndWhereTheyShould) {
    Object* o = Object::Create("target");
    Transform& t = o->GetTransform();
    t.SetLocalPosition({1, 2, 3});
    float maxScale = 0;
    PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f).OnUpdate([&] { maxScale = std::max(maxScale, t.LocalScale().x); });
    ShakePosition(t, 0.5f, {1, 1, 1});
    Steps(30);
    EXPECT_GT(maxScale, 1.2f);
    // Compared exactly, not within a tolerance: punch and shake must hand back the starting values
    // without leftover drift.
    EXPECT_EQ(t.LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(t.LocalPosition(), Vec3(1, 2, 3));

    float peak = 0;
    Jump(t, {5, 2, 3}, 2, 1, 0.4f).OnUpdate([&] { peak = std::max(peak, t.Position().y); });
    Steps(25);
    // The jump starts at y = 2 and rises 2 above it, so the top is at 4 before it lands at y = 2
    // again.
    EXPECT_NEAR(peak, 4, 0.05);
    EXPECT_NEAR(t.Position().x, 5, 1e-4);
    EXPECT_NEAR(t.Position().y, 2, 1e-4);

    Move(t, {0, 0, 0}, 1);
    Destroy(o);
    Steps(2);  // the shortcut is bound to the object: nothing touches the freed transform
    EXPECT_EQ(PlayingCount(), 0u);
}

TEST_F(TweenTest, UiTweensReachTheirEndAndDieWithTheirElement) {
    Object* o = Object::Create("Panel");
    auto* group = o->AddComponent<CanvasGroup>();
    auto* slider = o->AddComponent<Slider>();
    int changes = 0;
    slider->onValueChanged.Connect([&](float) { ++changes; });
    Fade(*group, 0, 0.1f);
    Value(*slider, 0.75f, 0.1f);
    Steps(7);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    // The tween moves the slider without raising onValueChanged, so listeners do not mistake the
    // animation for input.
    EXPECT_EQ(changes, 0);

    Tween fading = Fade(*group, 1, 1);
    Destroy(o);
    Steps(2);
    EXPECT_FALSE(fading.IsActive());
}

}  // namespace
