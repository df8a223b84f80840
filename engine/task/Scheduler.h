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

namespace engine::task {

enum class Timing : uint8_t { Update, FixedUpdate };
// Scaled game time (stands still at time scale 0) or real time.
enum class DelayType { DeltaTime, Realtime };

class Scheduler;

namespace detail {

struct SchedTag {};

// One suspended await. Lives inside the suspended coroutine's frame.
struct Waiter : ListHook<SchedTag>, CancelNode {
    std::coroutine_handle<> handle;
    Scheduler* scheduler = nullptr;
    int64_t frame = 0;  // frame in which the wait began
    // While *hold is true the wait stands still: it is not checked and its time does not run
    // (the waits of a stopped routine, which holds the flag and cancels them before it goes).
    const bool* hold = nullptr;
    bool canceled = false;
    Timing timing = Timing::Update;  // for polled waits: the phase that checks them
    // A frame wait is over once `seen` reaches `frames`; the scheduler counts it without a
    // call. Other polled waits leave frames at 0 and answer Poll.
    int frames = 0;
    int seen = 0;

    Waiter() = default;
    // A moved waiter has not begun waiting: only its settings go with it.
    Waiter(Waiter&& o) noexcept
        : ListHook<SchedTag>(), CancelNode(), hold(o.hold), timing(o.timing), frames(o.frames) {}
    ~Waiter() override { LeaveScheduler(); }
    // Polled waiters: true when the wait is over.
    virtual bool Poll() { return false; }
    // Token callback: the wait ends now, and the await throws.
    void OnCanceled() override;
    // Ends the wait and resumes the coroutine (once).
    inline void Resume();

private:
    inline void LeaveScheduler();
};

}  // namespace detail

class Scheduler : public Service {
public:
    ~Scheduler() override;
    // The current engine's scheduler, hooked into its frame loop on first use. Every wait asks
    // for it: the last one found is kept.
    static Scheduler& Current() {
        Engine& e = Engine::Current();
        if (last_ && last_->engine_ == &e) return *last_;
        return Find(e);
    }

    // Suspends w until Poll says so, checked in the phase of its timing.
    void SchedulePolled(detail::Waiter* w) {
        Queue& q = w->timing == Timing::Update ? update_ : fixed_;
        w->frame = engine_->Time().frameCount;
        w->scheduler = this;
        q.list.PushBack(w);
    }
    // Suspends w until something resumes it.
    void Park(detail::Waiter* w) {
        w->frame = engine_->Time().frameCount;
        w->scheduler = this;
        parked_.PushBack(w);
    }
    // Takes a waiting w out of whichever list holds it.
    void Unlink(detail::Waiter* w) {
        if (update_.cursor == w || fixed_.cursor == w) Detach(w);
        List::Of(w)->Remove(w);
    }

    size_t WaitingCount() const;
    const FrameTime& Time() const { return engine_->Time(); }

private:
    using List = detail::IntrusiveList<detail::Waiter, detail::SchedTag>;
    using SchedHook = detail::ListHook<detail::SchedTag>;
    struct Queue {
        // In the order the waits began. During a pass, `end` marks where the pass stops:
        // waits that begin meanwhile go behind it and are checked from the next pass.
        List list;
        SchedHook end;
        bool inPass = false;
        SchedHook* cursor = nullptr;
    };
    static Scheduler& Find(Engine& e);
    void Hook(Engine& e);
    void RunQueue(Queue& q, bool gateFrame);
    void Detach(detail::Waiter* w);

    static inline Scheduler* last_ = nullptr;
    Engine* engine_ = nullptr;
    Queue update_;
    Queue fixed_;
    List parked_;
};

namespace detail {

void Waiter::LeaveScheduler() {
    if (ListHook<SchedTag>::Linked() && scheduler) scheduler->Unlink(this);
}

void Waiter::Resume() {
    CancelNode::Unregister();
    LeaveScheduler();
    auto h = handle;
    handle = {};
    if (h) h.resume();
}

}  // namespace detail

}  // namespace engine::task
