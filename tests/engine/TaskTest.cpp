/*
 * Runs coroutine tasks on an engine stepped by hand and checks when, and in what order, their
 * waits end. A body runs inside its call up to the first wait that suspends; Engine::Step then
 * resumes the waits that are due, and cancellation or an error goes from an awaited task to its
 * awaiter. Frame numbers and the time scale are static in Time, so they are used without naming an
 * engine. Lambda coroutines keep their captures in the closure, not in the coroutine frame, so
 * such a closure must outlive its task's last use of a capture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace engine::task;

namespace {

constexpr float kDt = 0.02f;

// Counts its destruction, to see that a cancelled task's locals go.
struct Local {
    // A pointer of its own keeps the destructor off the lambda's captures, so it still works when
    // the closure goes before the coroutine frame.
    int* destroyed;
    explicit Local(int* d) : destroyed(d) {}
    ~Local() { ++*destroyed; }
};

// gtest builds a new fixture for each test, and the first step is frame 1 again. Members are
// destroyed in reverse order, trace before engine, so a task still waiting at the end must not
// write to trace from a destructor.
class TaskTest : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> trace;
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
};

// name is taken by value so that the coroutine frame owns it across the waits; trace is only a
// reference and must outlive the task.
Task<void> Record(std::vector<std::string>& trace, std::string name, int frames) {
    trace.push_back(name + ".begin");
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        trace.push_back(name + "." + std::to_string(Time::FrameCount()));
    }
}

TEST_F(TaskTest, StartsAtOnceAndResumesInStartOrderEachFrame) {
    Record(trace, "a", 2).Forget();
    Record(trace, "b", 2).Forget();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.begin", "b.begin"}));
    Steps(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.begin", "b.begin", "a.1", "b.1", "a.2", "b.2"}));
}

// A wait begun while the frame's waits are being checked is checked from the next frame on,
// behind the waits that were already there and are still waiting.
TEST_F(TaskTest, WaitsBegunDuringThePassQueueBehindThoseStillWaiting) {
    auto twoFrames = [&]() -> Task<void> {
        co_await DelayFrame(2);
        trace.push_back("two." + std::to_string(Time::FrameCount()));
    };
    auto everyFrame = [&]() -> Task<void> {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            trace.push_back("every." + std::to_string(Time::FrameCount()));
        }
    };
    // The order of these two calls matters. In frame 1 the two-frame wait stays where it is while
    // everyFrame resumes and queues again behind it, so frame 2 gives two.2 before every.2.
    auto a = twoFrames();
    auto b = everyFrame();
    Steps(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"every.1", "two.2", "every.2", "every.3"}));
}

// A wait that begins inside a frame's Update (a component's, before the task phase) ends on
// the next frame, not in this frame's task phase.
class StartsAWait : public Component {
public:
    int64_t startedAt = -1;
    int64_t resumedAt = -1;
    // A member coroutine keeps only the this pointer, so the component must still exist when the
    // wait ends and resumedAt is written.
    Task<void> Wait() {
        co_await NextFrame();
        resumedAt = Time::FrameCount();
    }
    void Update() override {
        if (startedAt >= 0) return;
        startedAt = Time::FrameCount();
        Wait().Forget();
    }
};

TEST_F(TaskTest, WaitStartedInAComponentUpdateEndsNextFrame) {
    auto* c = Object::Create("starter")->AddComponent<StartsAWait>();
    Steps(4);
    ASSERT_GE(c->startedAt, 0);
    EXPECT_EQ(c->resumedAt, c->startedAt + 1);
}

// The same for a wait begun anywhere in a frame before its task phase (the input phase, a fixed
// step, an Update handler ahead of the tasks), of every kind of frame wait, whether or not the
// engine's tasks already ran before.
TEST_F(TaskTest, WaitBegunEarlyInAFrameEndsOnTheNextOne) {
    struct When {
        const char* name;
        Phase phase;
        int order;
    } whens[] = {{"input phase", Phase::Input, 0}, {"fixed step", Phase::Physics, 0}, {"update", Phase::Update, -1}};
    enum Kind { Next, OneFrame, WithToken };
    for (const When& when : whens) {
        for (bool warm : {false, true}) {
            for (Kind kind : {Next, OneFrame, WithToken}) {
                SCOPED_TRACE(std::string(when.name) + (warm ? ", tasks ran before" : ", first wait") + ", kind " +
                             std::to_string(kind));
                // A new engine for each combination, so that a "first wait" really is the first
                // one begun on it.
                Engine e;
                CancellationTokenSource cts;
                int64_t startedAt = -1, resumedAt = -1;
                auto wait = [&]() -> Task<void> {
                    startedAt = Time::FrameCount();
                    if (kind == Next) co_await NextFrame();
                    else if (kind == OneFrame) co_await DelayFrame(1);
                    else co_await NextFrame(cts.Token());
                    resumedAt = Time::FrameCount();
                };
                auto idle = [&]() -> Task<void> { co_await NextFrame(); };
                // The idle task uses up one frame, so the six steps below cover frames 2 to 7 when
                // warm and 1 to 6 when not. Both ranges hold frame 3, where the wait starts, and
                // frame 4, where it must end.
                if (warm) {
                    idle().Forget();
                    e.Step(kDt);
                }
                e.AddPhaseHandler(when.phase, [&] {
                    // The body sets startedAt inside the call, so the first condition stops a
                    // second start if the handler runs again within frame 3, as several fixed
                    // steps in one frame would make it.
                    if (startedAt < 0 && Time::FrameCount() == 3) wait().Forget();
                }, when.order);
                for (int i = 0; i < 6; ++i) e.Step(kDt);
                EXPECT_EQ(startedAt, 3);
                EXPECT_EQ(resumedAt, 4);
            }
        }
    }
}

struct DelayCase {
    const char* name;
    double seconds;
    DelayType type;
    float timeScale;
    int framesToResume;  // -1: still waiting after 200 frames
};

TEST_F(TaskTest, DelaysFollowTheirClock) {
    // A scaled delay adds up step times scale: 1.0 / (0.02 * 2) is 25 frames, and at scale 0
    // nothing adds up. Realtime leaves the scale out but still counts the stepped 0.02, not the
    // wall clock, hence 50.
    const DelayCase cases[] = {
        {"scaled one second", 1.0, DelayType::DeltaTime, 1.f, 50},
        {"scaled at double speed", 1.0, DelayType::DeltaTime, 2.f, 25},
        {"scaled at time scale 0 stands still", 1.0, DelayType::DeltaTime, 0.f, -1},
        {"real time at time scale 0", 1.0, DelayType::Realtime, 0.f, 50},
        {"zero delay ends next frame", 0.0, DelayType::DeltaTime, 1.f, 1},
    };
    for (const auto& c : cases) {
        Engine e;
        Time::SetTimeScale(c.timeScale);
        int doneAt = -1;
        int64_t start = Time::FrameCount();
        auto tBody = [&]() -> Task<void> {
            co_await Delay(c.seconds, c.type);
            doneAt = static_cast<int>(Time::FrameCount() - start);
        };
        auto t = tBody();
        // 200 frames are 4 seconds, well past the longest delay here, so a doneAt still at -1
        // means the clock stood still.
        for (int i = 0; i < 200 && doneAt < 0; ++i) e.Step(kDt);
        EXPECT_EQ(doneAt, c.framesToResume) << c.name;
    }
}

TEST_F(TaskTest, WaitUntilChecksAtOnceThenEachFrame) {
    int value = 0;
    bool done = false;
    auto tBody = [&]() -> Task<void> {
        std::function<bool()> reached = [&] { return value >= 3; };
        co_await WaitUntil(reached);
        done = true;
    };
    auto t = tBody();
    for (int i = 0; i < 3; ++i) {
        // value goes up before the step, so the third step is the first whose check sees 3; ahead
        // of it value is 2 and the wait goes on.
        EXPECT_FALSE(done);
        ++value;
        Steps(1);
    }
    EXPECT_TRUE(done);
    bool immediate = false;
    auto uBody = [&]() -> Task<void> {
        std::function<bool()> never = [] { return false; };
        co_await WaitWhile(never);
        immediate = true;
    };
    auto u = uBody();
    EXPECT_TRUE(immediate);
}

TEST_F(TaskTest, FixedStepWaitsResumeInFixedSteps) {
    std::vector<double> at;
    auto tBody = [&]() -> Task<void> {
        for (int i = 0; i < 3; ++i) {
            // A wait begun in one fixed step can end in the next one of the same frame, so the
            // three waits use up the three steps of 0.02 in 0.06.
            co_await WaitForFixedUpdate();
            EXPECT_TRUE(Time::InFixedStep());
            at.push_back(Time::FixedTime());
        }
    };
    auto t = tBody();
    engine.Step(0.06f);  // three fixed steps in one frame
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[2] - at[0], 0.04, 1e-6);
}

TEST_F(TaskTest, CancellationEndsQuietlyDestroysLocalsAndReachesTheAwaiter) {
    CancellationTokenSource cts;
    int destroyed = 0;
    bool after = false;
    bool outerSawCancel = false;
    auto inner = [&](CancellationToken token) -> Task<void> {
        Local l(&destroyed);
        co_await Delay(10, token);
        after = true;
    };
    auto outer = [&]() -> Task<void> {
        try {
            co_await inner(cts.Token());
        } catch (const OperationCanceledException&) {
            outerSawCancel = true;
        }
    };
    log::Capture logs;
    Task<void> t = outer();
    Steps(3);
    // Cancel does its work before it returns: the delay throws in inner, unwinding destroys the
    // Local, and the exception reaches the await in outer, which catches it. The checks below
    // therefore need no step.
    cts.Cancel();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(after);
    EXPECT_TRUE(outerSawCancel);
    EXPECT_TRUE(t.IsCompleted());
    Steps(3);
    EXPECT_FALSE(after);
    EXPECT_EQ(logs.Count(log::Level::Error), 0);
}

TEST_F(TaskTest, AwaitOnAnAlreadyCancelledTokenThrowsAtOnce) {
    CancellationTokenSource cts;
    cts.Cancel();
    bool after = false;
    auto tBody = [&]() -> Task<void> {
        // The token is looked at before suspending, so the exception leaves the body within the
        // call and t is already cancelled when it comes back.
        co_await NextFrame(cts.Token());
        after = true;
    };
    auto t = tBody();
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_FALSE(after);
}

TEST_F(TaskTest, DestroyingTheObjectCancelsItsTasks) {
    Object* o = Object::Create("owner");
    int steps = 0;
    int destroyed = 0;
    auto tBody = [&](CancellationToken token) -> Task<void> {
        Local l(&destroyed);
        for (;;) {
            co_await NextFrame(token);
            ++steps;
            // The task is running, not waiting, when it destroys its owner, so its frame has to
            // stay alive until it comes back to a wait. steps then stays at 2 over the three
            // frames left.
            if (steps == 2) Destroy(o);  // its own object, from inside a step
        }
    };
    auto t = tBody(GetCancellationTokenOnDestroy(*o));
    Steps(5);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(t.IsCanceled());
    // The same object gives the same token; a destroyed one a cancelled token.
    Object* p = Object::Create("p");
    EXPECT_TRUE(GetCancellationTokenOnDestroy(*p) == GetCancellationTokenOnDestroy(*p));
}

TEST_F(TaskTest, TaskMayCancelItsOwnTokenFromInsideAStep) {
    CancellationTokenSource cts;
    int steps = 0;
    auto tBody = [&]() -> Task<void> {
        for (;;) {
            co_await NextFrame(cts.Token());
            // No wait is pending here for Cancel to end. The loop's next NextFrame finds the token
            // cancelled and throws.
            if (++steps == 2) cts.Cancel();
        }
    };
    auto t = tBody();
    Steps(5);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(t.IsCanceled());
}

// Also when the waits begun under the pass make the queue grow first.
TEST_F(TaskTest, CancellingOneWaiterFromAnotherDuringThePassIsSafe) {
    for (int spawned : {0, 100}) {
        SCOPED_TRACE(std::to_string(spawned) + " waits begun before the cancel");
        Engine e;
        CancellationTokenSource second;
        std::vector<int> ran;
        int later = 0;
        auto laterBody = [&]() -> Task<void> {
            co_await NextFrame();
            ++later;
        };
        auto aBody = [&]() -> Task<void> {
            co_await NextFrame();
            ran.push_back(1);
            for (int i = 0; i < spawned; ++i) laterBody().Forget();
            second.Cancel();  // b waits right behind us in this frame's queue
        };
        auto a = aBody();
        auto bBody = [&]() -> Task<void> {
            co_await NextFrame(second.Token());
            ran.push_back(2);
        };
        auto b = bBody();
        auto cBody = [&]() -> Task<void> {
            co_await NextFrame();
            ran.push_back(3);
        };
        auto c = cBody();
        e.Step(kDt);
        // The tasks started in the order a, b, c, so b is due in this pass but not yet reached
        // when a cancels it, and c behind it must still get its turn.
        EXPECT_EQ(ran, (std::vector<int>{1, 3}));
        EXPECT_TRUE(b.IsCanceled());
        e.Step(kDt);
        EXPECT_EQ(later, spawned);
    }
}

// Hundreds of frame waits of different lengths, some ended from outside between frames and
// some by another task in the middle of the pass, with and without tokens: each frame resumes
// exactly the waits due then, in the order they began, while the queue grows, wraps and
// closes its gaps. A plain list of waits says what should happen.
TEST_F(TaskTest, ManyWaitsResumeWhenDueInTheOrderTheyBegan) {
    constexpr int kTasks = 300;
    // Gives 1 to 5 frames: task 3 with nth 2 gives 1 + 27 % 5 = 3. The bodies and the model share
    // it, so they can differ only in what the queue does.
    auto length = [](int task, int nth) { return 1 + (task * 7 + nth * 3) % 5; };
    // Picks a task to cancel, or -1 for none: task 4 in frame 19 gives 57. As kTasks is even, a
    // victim is odd, and so cancellable, just when the task is even; a task that cancels another
    // is therefore never cancelled itself.
    auto victimOf = [](int task, int64_t frame) { return (task + frame) % 23 == 0 ? (task * 13 + 5) % kTasks : -1; };
    auto cancellable = [](int task) { return task % 2 == 1; };

    struct Wait {
        int64_t seq;
        int task;
        int64_t due;
    };
    std::vector<Wait> expected;  // waits in the order they began
    int64_t seq = 0;
    std::vector<int> nth(kTasks, 0);
    std::vector<CancellationTokenSource> sources(kTasks);
    std::vector<int> resumed;

    auto body = [&](int task) -> Task<void> {
        for (;;) {
            const int frames = length(task, nth[task]++);
            if (cancellable(task)) {
                auto wait = DelayFrame(frames, sources[task].Token());
                co_await wait;
            } else {
                co_await DelayFrame(frames);
            }
            resumed.push_back(task);
            const int victim = victimOf(task, Time::FrameCount());
            if (victim >= 0 && victim != task && cancellable(victim)) sources[victim].Cancel();
        }
    };
    auto forget = [&](int task) {
        // A task has at most one wait in the list, so moving on after the erase cannot skip a
        // second one.
        for (size_t i = 0; i < expected.size(); ++i)
            if (expected[i].task == task) expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
    };
    std::vector<Task<void>> tasks;
    for (int t = 0; t < kTasks; ++t) {
        expected.push_back({seq++, t, length(t, 0)});
        tasks.push_back(body(t));
    }
    // Starts at 1 because each task's first wait, nth 0, was entered in expected when the task was
    // started.
    std::vector<int> modelNth(kTasks, 1);
    for (int64_t frame = 1; frame <= 40; ++frame) {
        // The model's pass: due waits in the order they began; a resumed task cancels its
        // victim (its wait goes at once) and begins its next wait behind every other.
        std::vector<int> want;
        // A copy to walk, since forget takes entries out of expected during the loop. A cancelled
        // task's wait is still in the copy, so gone makes the walk pass over it.
        std::vector<Wait> pass = expected;
        std::vector<Wait> begun;
        std::vector<bool> gone(kTasks, false);
        for (const Wait& w : pass) {
            if (gone[w.task] || w.due != frame) continue;
            want.push_back(w.task);
            forget(w.task);
            const int victim = victimOf(w.task, frame);
            if (victim >= 0 && victim != w.task && cancellable(victim)) {
                forget(victim);
                gone[victim] = true;
                // The victim may have resumed earlier in this pass and already begun a new wait;
                // that one goes as well.
                for (size_t i = 0; i < begun.size(); ++i)
                    if (begun[i].task == victim) begun.erase(begun.begin() + static_cast<std::ptrdiff_t>(i));
            }
            begun.push_back({0, w.task, frame + length(w.task, modelNth[w.task]++)});
        }
        for (Wait& b : begun) {
            b.seq = seq++;
            expected.push_back(b);
        }
        resumed.clear();
        engine.Step(kDt);
        ASSERT_EQ(resumed, want) << "frame " << frame;
        // Between frames, a cancellation from outside ends a wait at once.
        if (frame % 5 == 0) {
            // % binds before |, so the last bit is set at the end and the task is odd, thus
            // cancellable: frame 10 gives 110 | 1 = 111.
            const int outside = static_cast<int>(frame * 11) % kTasks | 1;
            forget(outside);
            sources[outside].Cancel();
        }
    }
    size_t running = 0;
    for (auto& t : tasks) running += !t.IsCompleted();
    EXPECT_EQ(running, expected.size());
    // The 150 even tasks wait without a token and loop for ever, so more than 100 must be left;
    // the queue stayed well filled to the end.
    EXPECT_GT(running, 100u);
}

TEST_F(TaskTest, LinkedSourceFollowsEveryParent) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
    EXPECT_FALSE(linked.IsCancellationRequested());
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    CancellationTokenSource c;
    auto disposed = CancellationTokenSource::CreateLinkedTokenSource({c.Token()});
    disposed.Dispose();
    c.Cancel();
    EXPECT_FALSE(disposed.IsCancellationRequested());
    int calls = 0;
    CancellationTokenSource d;
    {
        // A registration lasts as long as its object. reg leaves its scope before the cancel and
        // its callback is not called; kept is named so that it lives until then. The second Cancel
        // calls nothing again, which makes one call in all.
        auto reg = d.Token().Register([&] { ++calls; });
    }
    auto kept = d.Token().Register([&] { ++calls; });
    d.Cancel();
    d.Cancel();
    EXPECT_EQ(calls, 1);
}

TEST_F(TaskTest, UnobservedErrorIsLoggedWithItsTextAndAwaitedOneIsNot) {
    log::Capture logs;
    // wait picks whether the throw comes after a suspension or inside the call. In the second case
    // the call still returns, and the task carries the error.
    auto failing = [](bool wait) -> Task<int> {
        if (wait) co_await NextFrame();
        throw std::runtime_error("broken table");
        co_return 1;
    };
    failing(true).Forget();
    Steps(1);
    EXPECT_TRUE(logs.Contains("broken table", log::Level::Error));
    logs.Clear();

    {
        Task<int> kept = failing(false);  // dropped without awaiting
    }
    EXPECT_TRUE(logs.Contains("broken table", log::Level::Error));
    logs.Clear();

    std::string caught;
    auto outerBody = [&]() -> Task<void> {
        try {
            co_await failing(true);
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    auto outer = outerBody();
    Steps(1);
    EXPECT_EQ(caught, "broken table");
    EXPECT_EQ(logs.Count(log::Level::Error), 0);
}

TEST_F(TaskTest, ValuesPassThroughAwaits) {
    auto twice = [](int v) -> Task<int> {
        co_await NextFrame();
        co_return v * 2;
    };
    int got = 0;
    auto body = [&]() -> Task<void> { got = co_await twice(21); };
    auto t = body();
    // One step is enough for both levels: twice ends in it and hands 42 on to the waiting body at
    // once.
    Steps(1);
    EXPECT_EQ(got, 42);
}

TEST_F(TaskTest, WhenAllAndWhenAny) {
    TaskCompletionSource<void> a, b;
    auto all = WhenAll(a.GetTask(), b.GetTask());
    auto any = WhenAny(a.GetTask(), AsTask(Delay(0.1)));
    b.TrySetResult();
    EXPECT_FALSE(all.IsCompleted());
    // Five steps make up the 0.1 of the delay, which is the second argument, hence index 1. a is
    // set only afterwards, when any already has its result.
    Steps(5);
    EXPECT_EQ(any.GetResult(), 1);
    a.TrySetResult();
    EXPECT_TRUE(all.IsCompleted());

    TaskCompletionSource<void> c;
    auto cancelledFirst = WhenAny(c.GetTask(), AsTask(Delay(1)));
    c.TrySetCanceled();
    // The first to finish decides, even when it finishes by cancellation; the delay is not waited
    // for.
    EXPECT_TRUE(cancelledFirst.IsCanceled());
}

TEST_F(TaskTest, SuppressCancellationThrowGivesAFlag) {
    CancellationTokenSource cts;
    auto t = SuppressCancellationThrow(AsTask(Delay(1, cts.Token())));
    cts.Cancel();
    EXPECT_TRUE(t.GetResult());
}

TEST_F(TaskTest, EndingTheEngineDestroysWaitingTasks) {
    int destroyed = 0;
    bool after = false;
    {
        Engine e;
        auto tBody = [&]() -> Task<void> {
            Local l(&destroyed);
            std::function<bool()> never = [] { return false; };
            co_await WaitUntil(never);
            after = true;
        };
        auto t = tBody();
        auto parentBody = [&](Task<void> child) -> Task<void> {
            Local l(&destroyed);
            co_await child;
        };
        // t is copied here, so two handles share one task. parent waits on the child and not on
        // the engine, so its frame has to go along with the child's when the engine ends.
        auto parent = parentBody(t);
        e.Step(kDt);
    }
    // One Local stood in the child and one in the parent. The handles and closures, declared after
    // e, were gone before the engine was.
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(after);
}

}  // namespace

#include "engine/task/Routine.h"

namespace {

TEST_F(TaskTest, RoutineStopsAndGoesOnFromWhereItStood) {
    std::vector<std::string> steps;
    // The lambda is passed as a temporary but its captures are used after waits, so Routine has to
    // keep the callable for as long as the body may run.
    Routine r([&](Routine& self) -> Task<void> {
        steps.push_back("begin");
        co_await self.Delay(0.1);  // 5 frames of running time
        steps.push_back("after delay");
        co_await self.NextFrame();
        steps.push_back("end");
    });
    Steps(3);
    EXPECT_TRUE(steps.empty());  // nothing before the first Start
    r.Start();
    Steps(2);
    r.Stop();
    // These 20 frames would use up the 0.1 four times over. As its clock stands, 2 of the 5 frames
    // are spent; 2 more after the next Start leave one, and the single step after that ends the
    // delay.
    Steps(20);  // stopped: its delay stands still
    EXPECT_EQ(steps, std::vector<std::string>{"begin"});
    r.Start();
    Steps(2);
    EXPECT_EQ(steps, std::vector<std::string>{"begin"});
    Steps(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "after delay"}));
    Steps(1);
    EXPECT_TRUE(r.IsDone());

    int destroyed = 0;
    {
        Routine gone([&](Routine& self) -> Task<void> {
            Local l(&destroyed);
            std::function<bool()> never = [] { return false; };
            co_await self.WaitUntil(never);
        });
        // No frame is stepped in this scope, so the Local counted below shows that Start itself
        // runs the body up to its first wait.
        gone.Start();
    }
    EXPECT_EQ(destroyed, 1);  // the routine's end ends its body
}

}  // namespace
