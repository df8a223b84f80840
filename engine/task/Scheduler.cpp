#include "engine/task/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/time/Time.h"

namespace engine::task {

Scheduler& Scheduler::Find(Engine& e) {
    Scheduler& s = e.GetService<Scheduler>();
    if (!s.engine_) s.Hook(e);
    last_ = &s;
    lastEngine_ = &e;
    return s;
}

void Scheduler::Forget() {
    last_ = nullptr;
    lastEngine_ = &kNoEngine;
}

void Scheduler::Hook(Engine& e) {
    engine_ = &e;
    // Before anything else of the frame can begin a wait.
    e.AddPhaseHandler(Phase::Input, [this] {
        frameMark_ = update_.End();
        markedFrame_ = engine_->Time().frameCount;
    }, std::numeric_limits<int>::min());
    e.AddPhaseHandler(Phase::Update, [this] { RunQueue<true>(update_); });
    e.AddPhaseHandler(Phase::FixedUpdate, [this] { RunQueue<false>(fixed_); });
}

Scheduler::~Scheduler() {
    if (last_ == this) Forget();
    // The engine is going: whatever still waits will never run again. Destroying a frame
    // destroys its locals (and may end other waits), so take one waiter at a time.
    for (;;) {
        std::coroutine_handle<> h;
        Queue::Entry e = update_.PopFront();
        if (!e) e = fixed_.PopFront();
        if (e && Queue::IsHandle(e)) {
            h = Queue::HandleOf(e);
        } else {
            detail::Waiter* w = e ? Queue::WaiterOf(e) : parked_.PopFront();
            if (!w) break;
            h = w->handle;
            w->handle = {};
        }
        if (h) h.destroy();
    }
    if (last_ == this) Forget();  // a frame's locals may have asked for it again
}

template <bool GateFrame>
void Scheduler::RunQueue(Queue& q) {
    if (q.InPass()) return;
    const uint64_t first = q.First();
    const uint64_t end = q.BeginPass();
    // The waits begun earlier in this very frame (before this phase) are for a later one: they
    // sit from the frame's mark on. No mark taken this frame: the scheduler began within it,
    // and so did every wait.
    uint64_t due = end;
    if (GateFrame) due = markedFrame_ == engine_->Time().frameCount ? frameMark_ : first;
    // A slot read is left as it is: a pass never reads a place twice and the end of the pass
    // drops every place not kept.
    const Queue::Entry* slots = q.PassSlots();
    const size_t mask = q.PassMask();
    for (uint64_t place = first; place != due;) {
        // Up to the ring's end (or to due) the places lie side by side.
        const size_t from = place & mask;
        const size_t count = static_cast<size_t>(std::min<uint64_t>(due - place, mask + 1 - from));
        const Queue::Entry* const run = slots + from;
        for (size_t i = 0; i < count; ++i) {
            const Queue::Entry e = run[i];
            if (Queue::IsHandle(e)) {
                Queue::HandleOf(e).resume();
                continue;
            }
            if (e) CheckWaiter(q, place + i, Queue::WaiterOf(e));
        }
        place += count;
    }
    for (uint64_t place = due; place != end; ++place)
        if (q.At(place)) q.Keep(place);
    q.EndPass(end);
}

void Scheduler::CheckWaiter(Queue& q, uint64_t place, detail::Waiter* w) {
    if (*w->hold) {
        q.Keep(place);
        return;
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
    if (q.PassSlots()[place & q.PassMask()] != reinterpret_cast<Queue::Entry>(w)) return;
    if (!over) {
        q.Keep(place);
        return;
    }
    w->owner = nullptr;
    // Nothing can end the wait again before it is resumed: a token is let go of in the
    // awaiter's await_resume, the first thing the coroutine runs.
    w->handle.resume();
}

}  // namespace engine::task
