#pragma once
// What a task can wait for. Each returns an awaiter to co_await at once; AsTask turns one into
// a Task (for WhenAll / WhenAny). Every wait takes an optional token: when it is cancelled the
// await throws OperationCanceledException (at once when it already is).
//
// Timing: Update waits are checked once per frame in the Update phase, in the order they
// began, starting with the frame after the wait began; FixedUpdate waits once per fixed step.
// Delays count the scaled frame delta (standing still at time scale 0) or, with
// DelayType::Realtime, the real one.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/task/Task.h"

namespace engine::task {

namespace detail {

// Polled waits: checked by the scheduler in the phase of their timing. Each kind says in its
// await_ready whether the wait is already over when it begins.
inline Scheduler& SchedulePolled(Waiter& w, std::coroutine_handle<> h) {
    w.handle = h;
    Scheduler& s = Scheduler::Current();
    s.SchedulePolled(&w);
    return s;
}

// The next frame's Update phase (or the next fixed step), without a token: the most common
// await of all, so it keeps no record; the scheduler holds the coroutine itself.
struct NextStepAwaiter {
    Timing timing;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { Scheduler::Current().ScheduleNext(h, timing); }
    void await_resume() const noexcept {}
};

// Counts frames (or fixed steps); the scheduler does the counting. Made for every frame
// wait without a token, so it holds no token; a single frame needs no count.
struct FrameAwaiter final : Waiter {
    FrameAwaiter(int n, Timing t) : Waiter(n, t) {}
    FrameAwaiter(FrameAwaiter&& o) noexcept : Waiter(o.frames, o.timing) { hold = o.hold; }
    bool await_ready() const { return frames <= 0; }
    void await_suspend(std::coroutine_handle<> h) {
        if (frames == 1 && hold == &kNotHeld) Scheduler::Current().ScheduleNext(h, timing);
        else SchedulePolled(*this, h);
    }
    void await_resume() const {}
};

// Common part of the polled waits with a token: checks it before and while waiting.
struct PolledAwaiter : CancelableWaiter {
    Scheduler* scheduler = nullptr;  // the one it waits in

    void await_suspend(std::coroutine_handle<> h) {
        scheduler = &SchedulePolled(*this, h);
        WatchToken();
    }
    void await_resume() { EndWait(); }
};

struct CancelableFrameAwaiter final : PolledAwaiter {
    CancelableFrameAwaiter(int n, Timing t, CancellationToken tok) {
        frames = n;
        timing = t;
        token = std::move(tok);
    }
    bool await_ready() {
        token.ThrowIfCancellationRequested();
        return frames <= 0;
    }
};

struct DelayAwaiter final : PolledAwaiter {
    double seconds = 0;
    double elapsed = 0;
    DelayType type = DelayType::DeltaTime;
    DelayAwaiter() { poll = &Elapsed; }
    bool await_ready() {
        token.ThrowIfCancellationRequested();
        return false;
    }
    static bool Elapsed(Waiter& w);
};

struct ConditionAwaiter final : PolledAwaiter {
    std::function<bool()> predicate;
    bool until = true;  // wait until true, or while true
    ConditionAwaiter() { poll = &Holds; }
    bool await_ready() {
        token.ThrowIfCancellationRequested();
        return predicate() == until;
    }
    static bool Holds(Waiter& w) {
        auto& c = static_cast<ConditionAwaiter&>(w);
        return c.predicate() == c.until;
    }
};

// Ends (without throwing) when the token is cancelled.
struct CanceledAwaiter final : CancelableWaiter {
    bool await_ready() const { return !token.CanBeCanceled() ? false : token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> h) {
        handle = h;
        Scheduler::Current().Park(this);
        WatchToken();
    }
    void await_resume() { CancelNode::Unregister(); }
};

}  // namespace detail

// After the given number of frames (fixed steps); 0 or less does not wait. A wait without a
// token is made without one (the next frame's wait is the most common await of all).
inline detail::FrameAwaiter DelayFrame(int frames, Timing timing = Timing::Update) { return {frames, timing}; }
inline detail::CancelableFrameAwaiter DelayFrame(int frames, Timing timing, CancellationToken token) {
    return {frames, timing, std::move(token)};
}
inline detail::CancelableFrameAwaiter DelayFrame(int frames, CancellationToken token) {
    return {frames, Timing::Update, std::move(token)};
}

// The next frame's Update phase, or the next fixed step.
inline detail::NextStepAwaiter Yield(Timing timing = Timing::Update) { return {timing}; }
inline detail::CancelableFrameAwaiter Yield(Timing timing, CancellationToken token) {
    return {1, timing, std::move(token)};
}
inline detail::CancelableFrameAwaiter Yield(CancellationToken token) { return {1, Timing::Update, std::move(token)}; }
inline detail::NextStepAwaiter NextFrame() { return {Timing::Update}; }
inline detail::CancelableFrameAwaiter NextFrame(CancellationToken token) {
    return {1, Timing::Update, std::move(token)};
}
inline detail::NextStepAwaiter WaitForFixedUpdate() { return {Timing::FixedUpdate}; }
inline detail::CancelableFrameAwaiter WaitForFixedUpdate(CancellationToken token) {
    return {1, Timing::FixedUpdate, std::move(token)};
}

// Once the given seconds have passed; resumes on a later frame even for 0.
detail::DelayAwaiter Delay(double seconds, DelayType type = DelayType::DeltaTime, Timing timing = Timing::Update,
                           CancellationToken token = {});
detail::DelayAwaiter Delay(double seconds, CancellationToken token);
detail::DelayAwaiter Delay(double seconds, DelayType type, CancellationToken token);

// Until (while) the condition holds: checked at once, then once per frame or fixed step.
detail::ConditionAwaiter WaitUntil(std::function<bool()> predicate, Timing timing = Timing::Update,
                                   CancellationToken token = {});
detail::ConditionAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token);
detail::ConditionAwaiter WaitWhile(std::function<bool()> predicate, Timing timing = Timing::Update,
                                   CancellationToken token = {});
detail::ConditionAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token);

// Until the token is cancelled; ends normally then (a default token never ends it).
detail::CanceledAwaiter WaitUntilCanceled(CancellationToken token);

// Any awaitable as a task.
template <class A>
Task<void> AsTask(A awaitable) {
    co_await std::move(awaitable);
}

// Done when every task is; fails (or is cancelled) as the first one awaited that does.
Task<void> WhenAll(std::vector<Task<void>> tasks);
template <class... Ts>
Task<void> WhenAll(Task<void> first, Ts... rest) {
    return WhenAll(std::vector<Task<void>>{std::move(first), std::move(rest)...});
}

// Done when the first task is, with its index; its error or cancellation passes on. The
// others run on. No tasks: never done.
Task<int> WhenAny(std::vector<Task<void>> tasks);
template <class... Ts>
Task<int> WhenAny(Task<void> first, Ts... rest) {
    return WhenAny(std::vector<Task<void>>{std::move(first), std::move(rest)...});
}

// A task without a value, from one with a value.
template <class T>
Task<void> AsVoid(Task<T> t) {
    co_await t;
}

// Awaits t, giving true when it was cancelled instead of throwing.
Task<bool> SuppressCancellationThrow(Task<void> t);

}  // namespace engine::task
