#pragma once
// A frame-stepped routine that can be stopped and started again from where it stood: its
// waits (taken from the routine) stand still while it is stopped, delays included. The body
// gets the routine to wait through; it starts on the first Start. Destroying the routine (or
// Cancel) ends the body quietly.
#include <functional>
#include <memory>

#include "engine/task/Awaitables.h"

namespace engine::task {

class Routine {
public:
    using Body = std::function<Task<void>(Routine&)>;

    Routine() = default;
    explicit Routine(Body body) : body_(std::move(body)) {}
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Cancel(); }

    // Not started yet: runs the body now, up to its first wait. Stopped: goes on.
    void Start();
    // Its waits stand still until Start.
    void Stop() { stopped_ = true; }
    void Cancel() { source_.Cancel(); }
    // Replaces the body; the old one (if any) ends. The next Start begins the new one.
    void Reset(Body body);

    bool IsStarted() const { return started_; }
    bool IsRunning() const { return started_ && !stopped_ && !task_.IsCompleted(); }
    bool IsDone() const { return started_ && task_.IsCompleted(); }
    CancellationToken Token() const { return source_.Token(); }

    // Waits of this routine.
    detail::CancelableFrameAwaiter NextFrame(Timing timing = Timing::Update) { return Held(Yield(timing, Token())); }
    detail::DelayAwaiter Delay(double seconds, DelayType type = DelayType::DeltaTime,
                               Timing timing = Timing::Update) {
        return Held(task::Delay(seconds, type, timing, Token()));
    }
    detail::ConditionAwaiter WaitUntil(std::function<bool()> p, Timing timing = Timing::Update) {
        return Held(task::WaitUntil(std::move(p), timing, Token()));
    }
    detail::ConditionAwaiter WaitWhile(std::function<bool()> p, Timing timing = Timing::Update) {
        return Held(task::WaitWhile(std::move(p), timing, Token()));
    }

private:
    template <class A>
    A Held(A a) {
        a.hold = &stopped_;  // safe: the routine cancels its waits before it goes
        return a;
    }
    Body body_;
    bool stopped_ = false;
    CancellationTokenSource source_;
    Task<void> task_;
    bool started_ = false;
};

inline void Routine::Start() {
    stopped_ = false;
    if (started_ || !body_) return;
    started_ = true;
    task_ = body_(*this);
}

inline void Routine::Reset(Body body) {
    source_.Cancel();
    source_ = CancellationTokenSource();
    stopped_ = false;
    task_ = Task<void>();
    started_ = false;
    body_ = std::move(body);
}

}  // namespace engine::task
