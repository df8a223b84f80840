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

// Common part of the polled waits: checks the token before and while waiting. Each kind says
// in its await_ready whether the wait is already over when it begins.
struct PolledAwaiter : Waiter {
    CancellationToken token;

    void await_suspend(std::coroutine_handle<> h) {
        handle = h;
        Scheduler::Current().SchedulePolled(this);
        token.RegisterNode(this);
    }
    void await_resume() {
        if (canceled) throw OperationCanceledException();
    }
};

// Counts frames (or fixed steps); the scheduler does the counting.
struct FrameAwaiter final : PolledAwaiter {
    FrameAwaiter(int n, Timing t) {
        frames = n;
        timing = t;
    }
    FrameAwaiter(int n, Timing t, CancellationToken tok) : FrameAwaiter(n, t) { token = std::move(tok); }
    bool await_ready() {
        token.ThrowIfCancellationRequested();
        return frames <= 0;
    }
};

struct DelayAwaiter final : PolledAwaiter {
    double seconds = 0;
    double elapsed = 0;
    DelayType type = DelayType::DeltaTime;
    bool await_ready() {
        token.ThrowIfCancellationRequested();
        return false;
    }
    bool Poll() override;
};

struct ConditionAwaiter final : PolledAwaiter {
    std::function<bool()> predicate;
    bool until = true;  // wait until true, or while true
    bool await_ready() {
        token.ThrowIfCancellationRequested();
        return predicate() == until;
    }
    bool Poll() override { return predicate() == until; }
};

// Ends (without throwing) when the token is cancelled.
struct CanceledAwaiter final : Waiter {
    CancellationToken token;
    bool await_ready() const { return !token.CanBeCanceled() ? false : token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> h) {
        handle = h;
        Scheduler::Current().Park(this);
        token.RegisterNode(this);
    }
    void await_resume() const {}
};

}  // namespace detail

// After the given number of frames (fixed steps); 0 or less does not wait. A wait without a
// token is made without one (the next frame's wait is the most common await of all).
inline detail::FrameAwaiter DelayFrame(int frames, Timing timing = Timing::Update) { return {frames, timing}; }
inline detail::FrameAwaiter DelayFrame(int frames, Timing timing, CancellationToken token) {
    return {frames, timing, std::move(token)};
}
inline detail::FrameAwaiter DelayFrame(int frames, CancellationToken token) {
    return {frames, Timing::Update, std::move(token)};
}

// The next frame's Update phase, or the next fixed step.
inline detail::FrameAwaiter Yield(Timing timing = Timing::Update) { return {1, timing}; }
inline detail::FrameAwaiter Yield(Timing timing, CancellationToken token) { return {1, timing, std::move(token)}; }
inline detail::FrameAwaiter Yield(CancellationToken token) { return {1, Timing::Update, std::move(token)}; }
inline detail::FrameAwaiter NextFrame() { return {1, Timing::Update}; }
inline detail::FrameAwaiter NextFrame(CancellationToken token) { return {1, Timing::Update, std::move(token)}; }
inline detail::FrameAwaiter WaitForFixedUpdate() { return {1, Timing::FixedUpdate}; }
inline detail::FrameAwaiter WaitForFixedUpdate(CancellationToken token) {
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
