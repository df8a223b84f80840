/*
 * Checks the event streams: who hears an emission, how operators reshape and end a stream, and
 * when subscriptions are released. Most tests push values into a Subject, collect what the
 * subscriber receives in a vector and compare it. Streams bound to time move only when the fixture
 * steps its engine, so the tests need no real waiting. Many tests also check HasObservers, because
 * a stream that has ended must let go of its source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/FromEvent.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/RxTask.h"
#include "engine/rx/Subject.h"
#include "engine/task/Awaitables.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace engine::rx;

namespace {

// Seconds per step; the step counts in the timing tests are worked out from it.
constexpr float kDt = 0.02f;

class RxTest : public ::testing::Test {
protected:
    // A new engine for each test, so the frames and time of one test don't carry over into the
    // next.
    Engine engine;
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
};

// On 1 the first handler disposes the second before its turn, so no "b1" appears, and adds a third
// that is not part of the running emission, so no "c1" either. On 2 the first and the third are
// left, which gives "a2" and "c2".
TEST_F(RxTest, EmissionGoesToASnapshotOfSubscribers) {
    Subject<int> s;
    std::vector<std::string> got;
    Disposable second;
    Disposable late;
    Disposable first = s.Subscribe([&](int v) {
        got.push_back("a" + std::to_string(v));
        if (v == 1) {
            second.Dispose();  // removed mid-emission: hears no more
            late = s.Subscribe([&](int w) { got.push_back("c" + std::to_string(w)); });  // hears the next
        }
    });
    second = s.Subscribe([&](int v) { got.push_back("b" + std::to_string(v)); });
    s.OnNext(1);
    s.OnNext(2);
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "a2", "c2"}));

    // A handler that unsubscribes itself.
    Subject<Unit> u;
    int calls = 0;
    // Declared before the subscription so that the handler can capture it by reference and dispose
    // it while it is running.
    Disposable self;
    self = u.Subscribe([&] {
        ++calls;
        self.Dispose();
    });
    u.OnNext();
    u.OnNext();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(u.HasObservers());
}

TEST_F(RxTest, CompletedSubjectEndsSubscribersAndLateOnes) {
    Subject<int> s;
    int completed = 0;
    s.Subscribe([](int) {}, nullptr, [&] { ++completed; });
    s.OnCompleted();
    // A value sent after completion is dropped. A subscriber that arrives later gets the
    // completion at once and no value, hence the FAIL in its handler.
    s.OnNext(3);
    s.Subscribe([](int) { FAIL(); }, nullptr, [&] { ++completed; });
    EXPECT_EQ(completed, 2);
}

TEST_F(RxTest, OneShotSubjectReplaysItsValue) {
    AsyncSubject<bool> once;
    std::vector<bool> early, late;
    int completions = 0;
    once.Subscribe([&](bool v) { early.push_back(v); }, nullptr, [&] { ++completions; });
    // Only the last value before completion counts: false is replaced by true and reaches nobody.
    once.OnNext(false);
    once.OnNext(true);
    EXPECT_TRUE(early.empty());  // published only on completion
    once.OnCompleted();
    once.Subscribe([&](bool v) { late.push_back(v); }, nullptr, [&] { ++completions; });
    EXPECT_EQ(early, std::vector<bool>{true});
    EXPECT_EQ(late, std::vector<bool>{true});
    EXPECT_EQ(completions, 2);
}

TEST_F(RxTest, ReactivePropertyGivesCurrentValueThenChanges) {
    ReactiveProperty<int> p(5);
    std::vector<int> got;
    p.Subscribe([&](int v) { got.push_back(v); });
    // Setting the value it already has emits nothing, while the forced call below emits 6 a second
    // time.
    p.SetValue(5);
    p.SetValue(6);
    p.SetValueAndForceNotify(6);
    EXPECT_EQ(got, (std::vector<int>{5, 6, 6}));

    // The current value and the changes count as one stream for the operators.
    std::vector<int> changes;
    // Subscribing first emits the current value 6, which Skip(1) drops. Then 7 passes, the forced
    // second 7 is stopped as a repeat, and 8 passes.
    p.AsObservable().Skip(1).DistinctUntilChanged().Subscribe([&](int v) { changes.push_back(v); });
    p.SetValue(7);
    p.SetValueAndForceNotify(7);
    p.SetValue(8);
    EXPECT_EQ(changes, (std::vector<int>{7, 8}));
}

struct OperatorCase {
    const char* name;
    // Builds the operator chain under test on top of the given source.
    std::function<Observable<int>(Observable<int>)> apply;
    std::vector<int> expected;
    // Whether the chain ends by itself; the loop below never completes the source.
    bool completes;
};

TEST_F(RxTest, OperatorsTable) {
    // The runs of equal values tell operators that drop repeats from those that don't. In the
    // chain case Skip leaves 2, 2, 3, 3, 3, 4, the filter leaves 3, 3, 3, 4, and Take ends it
    // after 3, 3.
    const std::vector<int> input = {1, 2, 2, 3, 3, 3, 4};
    const OperatorCase cases[] = {
        {"where", [](auto o) { return o.Where([](int v) { return v % 2 == 1; }); }, {1, 3, 3, 3}, false},
        {"select", [](auto o) { return o.Select([](int v) { return v * 10; }); }, {10, 20, 20, 30, 30, 30, 40}, false},
        {"take", [](auto o) { return o.Take(2); }, {1, 2}, true},
        {"take 0", [](auto o) { return o.Take(0); }, {}, true},
        {"skip", [](auto o) { return o.Skip(5); }, {3, 4}, false},
        {"first", [](auto o) { return o.First(); }, {1}, true},
        {"distinct until changed", [](auto o) { return o.DistinctUntilChanged(); }, {1, 2, 3, 4}, false},
        {"chain", [](auto o) { return o.Skip(1).Where([](int v) { return v > 2; }).Take(2); }, {3, 3}, true},
    };
    for (const auto& c : cases) {
        Subject<int> s;
        std::vector<int> got;
        bool done = false;
        c.apply(s.AsObservable()).Subscribe([&](int v) { got.push_back(v); }, nullptr, [&] { done = true; });
        for (int v : input) s.OnNext(v);
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(done, c.completes) << c.name;
        // A chain that ended early must have unsubscribed from the source, or the source would
        // keep calling into a finished stream.
        if (c.completes) {
            EXPECT_FALSE(s.HasObservers()) << c.name << " keeps its upstream";
        }
    }
}

TEST_F(RxTest, FirstOfAnEmptyStreamFails) {
    std::string error;
    Observable<int>::Empty().First().Subscribe([](int) {}, [&](std::exception_ptr e) {
        try {
            // The error arrives as an exception_ptr, whose text can be read only by throwing it
            // again and catching it.
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            error = ex.what();
        }
    });
    EXPECT_EQ(error, "Sequence contains no elements.");
}

TEST_F(RxTest, MergeInterleavesAndEndsWithTheLastSource) {
    Subject<int> a, b;
    std::vector<int> got;
    bool done = false;
    Merge<int>({a.AsObservable(), b.AsObservable()}).Subscribe([&](int v) { got.push_back(v); }, nullptr,
                                                              [&] { done = true; });
    a.OnNext(1);
    b.OnNext(2);
    // The first completion must not end the merged stream, since b still has a value to give.
    a.OnCompleted();
    b.OnNext(3);
    EXPECT_FALSE(done);
    b.OnCompleted();
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(done);

    bool emptyDone = false;
    // With no sources there is no last one to wait for, so the merged stream completes on
    // subscription.
    Merge<int>({}).Subscribe([](int) {}, nullptr, [&] { emptyDone = true; });
    EXPECT_TRUE(emptyDone);

    // Only the first click of many buttons, then the end.
    Subject<int> c, d;
    std::vector<int> first;
    Merge<int>({c.AsObservable(), d.AsObservable()}).Take(1).Subscribe([&](int v) { first.push_back(v); });
    // The click on d uses up Take(1), which unsubscribes from both sources, so the click on c goes
    // unheard.
    d.OnNext(7);
    c.OnNext(8);
    EXPECT_EQ(first, std::vector<int>{7});
    EXPECT_FALSE(c.HasObservers());
    EXPECT_FALSE(d.HasObservers());
}

TEST_F(RxTest, ThrottleFirstDropsItemsInsideTheWindow) {
    Subject<int> s;
    std::vector<int> got;
    // The first value passes and opens a window of 0.1 s. The values at 0 s and 0.06 s fall inside
    // it and are dropped; at 0.10 s the window is over, so 4 passes.
    s.AsObservable().ThrottleFirst(0.1).Subscribe([&](int v) { got.push_back(v); });
    s.OnNext(1);
    s.OnNext(2);
    Steps(3);  // 0.06 s
    s.OnNext(3);
    Steps(2);  // 0.10 s
    s.OnNext(4);
    EXPECT_EQ(got, (std::vector<int>{1, 4}));
}

TEST_F(RxTest, SubscriptionsEndWithTheirObjectGroupOrToken) {
    Subject<int> s;
    int objectCalls = 0, groupCalls = 0, tokenCalls = 0;
    Object* o = Object::Create("listener");
    s.Subscribe([&](int) { ++objectCalls; }).AddTo(*o);
    auto group = std::make_unique<CompositeDisposable>();
    s.Subscribe([&](int) { ++groupCalls; }).AddTo(*group);
    task::CancellationTokenSource cts;
    s.Subscribe([&](int) { ++tokenCalls; }).AddTo(cts.Token());
    s.OnNext(1);
    Destroy(o);
    // The step gives the engine a frame to carry out the destruction before the next value is
    // sent.
    Steps(1);
    // Destroying the group disposes the subscriptions it holds; no explicit Dispose is needed.
    group.reset();
    cts.Cancel();
    s.OnNext(2);
    EXPECT_EQ(objectCalls, 1);
    EXPECT_EQ(groupCalls, 1);
    EXPECT_EQ(tokenCalls, 1);
    EXPECT_FALSE(s.HasObservers());

    // Binding to an object that is already gone ends the subscription at once.
    Object* gone = Object::Create("gone");
    auto handle = gone->GetHandle();
    Destroy(gone);
    Steps(1);
    EXPECT_TRUE(handle.IsDestroyed());
    {
        // Bound to a token whose source goes without cancelling: nothing is kept alive.
        task::CancellationTokenSource transient;
        s.Subscribe([](int) {}).AddTo(transient.Token());
    }
    s.Dispose();
    CompositeDisposable later;
    later.Dispose();
    auto d = s.Subscribe([](int) {});
    d.AddTo(later);
    EXPECT_TRUE(d.IsDisposed());
}

// Has the same shape as PingB, so only the type can keep their messages apart.
struct PingA {
    int value;
};
struct PingB {
    int value;
};

TEST_F(RxTest, BrokerIsKeyedByTypeAndProcessWide) {
    std::vector<int> a, b;
    auto da = MessageBroker::Default().Receive<PingA>().Subscribe([&](const PingA& m) { a.push_back(m.value); });
    auto db = MessageBroker::Default().Receive<PingB>().Subscribe([&](const PingB& m) { b.push_back(m.value); });
    MessageBroker::Default().Publish(PingA{1});
    {
        // The subscription to PingB was made before this engine existed and must still hear what
        // is published during its lifetime.
        Engine other;  // another engine: the same broker
        MessageBroker::Default().Publish(PingB{2});
    }
    da.Dispose();
    MessageBroker::Default().Publish(PingA{3});
    db.Dispose();
    EXPECT_EQ(a, std::vector<int>{1});
    EXPECT_EQ(b, std::vector<int>{2});
}

TEST_F(RxTest, FrameStreamsFollowTheirClocks) {
    int updates = 0;
    auto du = EveryUpdate().Subscribe([&] { ++updates; });
    // Subscribing alone emits nothing; the first item comes with the next step.
    EXPECT_EQ(updates, 0);
    Steps(3);
    EXPECT_EQ(updates, 3);
    du.Dispose();
    Steps(1);
    EXPECT_EQ(updates, 3);

    // At scale 0 the ten steps add 0.2 s of real time and no game time, so only the realtime timer
    // fires. Back at scale 1, five steps give the scaled timer its 0.1 s.
    Time::SetTimeScale(0);
    int scaled = 0, real = 0;
    Timer(0.1).Subscribe([&](int64_t) { ++scaled; });
    Timer(0.1, task::DelayType::Realtime).Subscribe([&](int64_t) { ++real; });
    Steps(10);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    Steps(5);
    EXPECT_EQ(scaled, 1);

    std::vector<int64_t> ticks;
    auto di = Interval(0.04).Subscribe([&](int64_t i) { ticks.push_back(i); });
    // Six steps are 0.12 s, so ticks fall at 0.04, 0.08 and 0.12 s, counted from 0.
    Steps(6);
    di.Dispose();
    EXPECT_EQ(ticks, (std::vector<int64_t>{0, 1, 2}));

    int watched = 1;
    std::vector<int> seen;
    auto dw = EveryValueChanged<int>([&] { return watched; }).Subscribe([&](int v) { seen.push_back(v); });
    Steps(1);
    watched = 2;
    // Two steps after one change: the second finds the value unchanged and must not emit it again.
    Steps(2);
    dw.Dispose();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    int fixedSteps = 0;
    auto df = EveryFixedUpdate().Subscribe([&] { ++fixedSteps; });
    // One long frame runs several fixed updates, here three for 0.06 s.
    engine.Step(0.06f);
    df.Dispose();
    EXPECT_EQ(fixedSteps, 3);
}

TEST_F(RxTest, FirstAsyncAwaitsTheFirstItem) {
    Subject<int> s;
    // Subscribes right away rather than when the result is asked for; otherwise the values sent
    // next would be missed. The first one completes the task and releases the subject.
    auto got = FirstAsync(s.AsObservable());
    s.OnNext(4);
    s.OnNext(5);
    EXPECT_EQ(got.GetResult(), 4);
    EXPECT_FALSE(s.HasObservers());

    task::CancellationTokenSource cts;
    auto canceled = FirstAsync(s.AsObservable(), cts.Token());
    cts.Cancel();
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_FALSE(s.HasObservers());

    // An empty stream ends without an item, which fails the task instead of leaving it pending.
    auto none = FirstAsync(Observable<int>::Empty());
    EXPECT_TRUE(none.IsFaulted());
    EXPECT_EQ(none.ErrorText(), "Sequence contains no elements.");
    EXPECT_THROW(none.GetResult(), std::runtime_error);
}

TEST_F(RxTest, UnhandledStreamErrorIsLogged) {
    log::Capture logs;
    Subject<int> s;
    // No error handler is given here, so the error must go to the log rather than vanish.
    s.Subscribe([](int) {});
    s.OnError(std::make_exception_ptr(std::runtime_error("bad wave")));
    EXPECT_TRUE(logs.Contains("bad wave", log::Level::Error));
}

TEST_F(RxTest, EngineEventsAsStreams) {
    Event<bool> pause;
    Event<> quit;
    std::vector<std::string> got;
    auto d = FromEvent(pause)
                 .Where([](bool paused) { return paused; })
                 .Select([](bool) { return std::string("AppPaused"); })
                 .Merge(FromEvent(quit).Select([](Unit) { return std::string("AppQuit"); }))
                 .Subscribe([&](const std::string& s) { got.push_back(s); });
    // Stopped by the filter, so only the true below becomes "AppPaused".
    pause.Emit(false);
    pause.Emit(true);
    quit.Emit();
    // Disposing the merged stream takes its handlers off both events: the second quit adds
    // nothing, and pause has no handlers left.
    d.Dispose();
    quit.Emit();
    EXPECT_EQ(got, (std::vector<std::string>{"AppPaused", "AppQuit"}));
    EXPECT_EQ(pause.HandlerCount(), 0u);
}

}  // namespace
