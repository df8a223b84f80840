#include "engine/task/Scheduler.h"

#include "engine/time/Time.h"

namespace engine::task {

Scheduler& Scheduler::Find(Engine& e) {
    Scheduler& s = e.GetService<Scheduler>();
    if (!s.engine_) s.Hook(e);
    last_ = &s;
    return s;
}

void Scheduler::Hook(Engine& e) {
    engine_ = &e;
    e.AddPhaseHandler(Phase::Update, [this] { RunQueue<true>(update_); });
    e.AddPhaseHandler(Phase::FixedUpdate, [this] { RunQueue<false>(fixed_); });
}

Scheduler::~Scheduler() {
    if (last_ == this) last_ = nullptr;
    // The engine is going: whatever still waits will never run again. Destroying a frame
    // destroys its locals (and may end other waits), so take one waiter at a time.
    for (;;) {
        detail::Waiter* w = nullptr;
        if (!(w = update_.PopFront()) && !(w = fixed_.PopFront())) w = parked_.PopFront();
        if (!w) break;
        auto h = w->handle;
        w->handle = {};
        if (h) h.destroy();
    }
    if (last_ == this) last_ = nullptr;  // a frame's locals may have asked for it again
}

template <bool GateFrame>
void Scheduler::RunQueue(Queue& q) {
    if (q.InPass()) return;
    const int64_t frame = engine_->Time().frameCount;
    const uint64_t first = q.First();
    const uint64_t end = q.BeginPass();
    for (uint64_t place = first; place != end; ++place) {
        detail::Waiter* w = q.At(place);
        if (!w) continue;
        // A wait that began earlier in this very frame (before this phase) is for a later one.
        if ((GateFrame && w->frame == frame) || *w->hold) {
            q.Keep(place);
            continue;
        }
        // A frame count is only written while it has more than one to go.
        bool over;
        if (w->frames > 0) {
            over = w->frames == 1;
            if (!over) --w->frames;
        } else {
            over = w->poll(*w);
        }
        // Gone unless the check itself ended the wait (a condition that cancels it).
        if (q.At(place) != w) continue;
        if (!over) {
            q.Keep(place);
            continue;
        }
        // Its slot is left as it is: a pass never reads a place twice and the end of the pass
        // drops every place not kept.
        w->owner = nullptr;
        // Nothing can end the wait again before it is resumed: a token is let go of in the
        // awaiter's await_resume, the first thing the coroutine runs.
        w->handle.resume();
    }
    q.EndPass(end);
}

}  // namespace engine::task
