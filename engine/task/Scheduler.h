#pragma once
// The per-engine runner of suspended tasks. Every await of the task library parks its waiter
// here: polled waiters (next frame, delays, conditions) are checked once per Update phase (or
// per fixed step) in the order they started waiting; the others wait for a callback (another
// task, a stream, a tween). When the engine goes, every task still waiting is destroyed
// without running further.
#include <coroutine>
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/IntrusiveList.h"
#include "engine/task/WaitQueue.h"

namespace engine::task {

enum class Timing : uint8_t { Update, FixedUpdate };
// Scaled game time (stands still at time scale 0) or real time.
enum class DelayType { DeltaTime, Realtime };

class Scheduler;

namespace detail {

struct SchedTag {};

// One suspended await. Lives inside the suspended coroutine's frame. A polled wait sits in
// its phase's WaitQueue (owner is the queue, ticket its place), any other in the parked
// list. It has no virtual functions and no cancellation hook of its own: a wait without a
// token costs only the stores it needs. Waits with a token are CancelableWaiters. (The wait
// for the next step alone needs no record at all: the queue holds its coroutine.)
struct Waiter : ListHook<SchedTag> {
    static constexpr bool kNotHeld = false;
    static constexpr uint64_t kParked = ~uint64_t{0};  // the ticket of a wait in no queue
    // The next two are written when the wait begins and read only while it waits.
    std::coroutine_handle<> handle;
    uint64_t ticket;  // place in its WaitQueue, or kParked
    // While *hold is true the wait stands still: it is not checked and its time does not run
    // (the waits of a stopped routine, which holds the flag and cancels them before it goes).
    // Never null: a wait that nothing holds points at a false that stays false.
    const bool* hold = &kNotHeld;
    // Polled waits other than frame counts: true when the wait is over. Frame waits never
    // ask, and leave it unset.
    bool (*poll)(Waiter&);
    // A frame wait is over once the scheduler has counted `frames` down, without a call.
    // Other polled waits leave it at 0 and answer poll.
    int frames = 0;
    Timing timing = Timing::Update;  // for polled waits: the phase that checks them

    Waiter() : poll(nullptr) {}
    // A moved waiter has not begun waiting: only its settings go with it.
    Waiter(Waiter&& o) noexcept
        : ListHook<SchedTag>(), hold(o.hold), poll(o.poll), frames(o.frames), timing(o.timing) {}
    ~Waiter() { LeaveScheduler(); }
    // Ends the wait and resumes the coroutine (once).
    inline void Resume();

protected:
    // A frame wait, which needs no poll.
    Waiter(int n, Timing t) : frames(n), timing(t) {}

private:
    inline void LeaveScheduler();
};

// A wait that also ends when its token is cancelled; the await then throws (unless the
// awaiter's own await_resume says otherwise).
struct CancelableWaiter : Waiter, CancelNode {
    CancellationToken token;
    bool canceled = false;

    CancelableWaiter() = default;
    CancelableWaiter(CancelableWaiter&& o) noexcept : Waiter(std::move(o)), CancelNode(), token(std::move(o.token)) {}
    // Token callback: the wait ends now.
    void OnCanceled() override {
        canceled = true;
        Resume();
    }
    // Called once the wait is in a scheduler list.
    void WatchToken() { token.RegisterNode(this); }
    // The wait is over: the token is no longer watched.
    void EndWait() {
        CancelNode::Unregister();
        if (canceled) throw OperationCanceledException();
    }
};

}  // namespace detail

class Scheduler : public Service {
public:
    ~Scheduler() override;
    // The current engine's scheduler, hooked into its frame loop on first use. Every wait asks
    // for it: the last one found is kept.
    static Scheduler& Current() {
        // Until one is kept, its engine reads as a mark that is no engine (nor null, so that no
        // engine at all takes the slow way too).
        if (lastEngine_ == Engine::CurrentOrNull()) return *last_;
        return Find(Engine::Current());
    }

    // Suspends w until its poll (or frame count) says so, checked in the phase of its timing.
    void SchedulePolled(detail::Waiter* w) { (w->timing == Timing::Update ? update_ : fixed_).Push(w); }
    // Suspends h until the next frame's Update phase (or the next fixed step), with no
    // record of the wait: nothing can end it early.
    void ScheduleNext(std::coroutine_handle<> h, Timing timing) {
        (timing == Timing::Update ? update_ : fixed_).Push(h);
    }
    // Suspends w until something resumes it.
    void Park(detail::Waiter* w) {
        w->ticket = detail::Waiter::kParked;
        parked_.PushBack(w);
    }

    const FrameTime& Time() const { return engine_->Time(); }

private:
    using List = detail::IntrusiveList<detail::Waiter, detail::SchedTag>;
    using Queue = detail::WaitQueue<detail::Waiter>;
    [[gnu::cold]] static Scheduler& Find(Engine& e);
    void Hook(Engine& e);
    template <bool GateFrame>
    void RunQueue(Queue& q);
    void CheckWaiter(Queue& q, uint64_t place, detail::Waiter* w);

    static void Forget();

    static constexpr char kNoEngine = 0;
    static inline Scheduler* last_ = nullptr;
    static inline const void* lastEngine_ = &kNoEngine;
    Engine* engine_ = nullptr;
    // The place of the first Update wait begun in frame markedFrame_ (taken as the frame
    // begins): the ones from there on are for a later frame.
    uint64_t frameMark_ = 0;
    int64_t markedFrame_ = -1;
    Queue update_;
    Queue fixed_;
    List parked_;
};

namespace detail {

void Waiter::LeaveScheduler() {
    if (!ListHook<SchedTag>::Linked()) return;
    if (ticket == kParked) IntrusiveList<Waiter, SchedTag>::Of(this)->Remove(this);
    else static_cast<WaitQueue<Waiter>*>(owner)->Remove(this);
}

void Waiter::Resume() {
    LeaveScheduler();
    auto h = handle;
    handle = {};
    if (h) h.resume();
}

}  // namespace detail

}  // namespace engine::task
