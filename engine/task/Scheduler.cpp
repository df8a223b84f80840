#include "engine/task/Scheduler.h"

#include "engine/time/Time.h"

namespace engine::task {
namespace detail {

void Waiter::OnCanceled() {
    canceled = true;
    Resume();
}

}  // namespace detail

Scheduler& Scheduler::Find(Engine& e) {
    Scheduler& s = e.GetService<Scheduler>();
    if (!s.engine_) s.Hook(e);
    last_ = &s;
    return s;
}

void Scheduler::Hook(Engine& e) {
    engine_ = &e;
    e.AddPhaseHandler(Phase::Update, [this] { RunQueue(update_, true); });
    e.AddPhaseHandler(Phase::FixedUpdate, [this] { RunQueue(fixed_, false); });
}

Scheduler::~Scheduler() {
    if (last_ == this) last_ = nullptr;
    // The engine is going: whatever still waits will never run again. Destroying a frame
    // destroys its locals (and may end other waits), so take one waiter at a time.
    for (;;) {
        detail::Waiter* w = nullptr;
        for (List* l : {&update_.list, &fixed_.list, &parked_})
            if ((w = l->PopFront())) break;
        if (!w) break;
        w->CancelNode::Unregister();
        auto h = w->handle;
        w->handle = {};
        if (h) h.destroy();
    }
    if (last_ == this) last_ = nullptr;  // a frame's locals may have asked for it again
}

void Scheduler::Detach(detail::Waiter* w) {
    for (Queue* q : {&update_, &fixed_})
        if (q->cursor == w) q->cursor = static_cast<SchedHook*>(w)->next;
}

size_t Scheduler::WaitingCount() const {
    // A queue in its pass holds its end mark too.
    return update_.list.Size() - update_.inPass + fixed_.list.Size() - fixed_.inPass + parked_.Size();
}

void Scheduler::RunQueue(Queue& q, bool gateFrame) {
    if (q.inPass) return;
    q.inPass = true;
    const int64_t frame = engine_->Time().frameCount;
    q.list.LinkBack(&q.end);
    for (SchedHook* h = q.list.FirstHook(); h != &q.end; h = q.cursor) {
        q.cursor = h->next;
        auto* w = static_cast<detail::Waiter*>(h);
        // A wait that began earlier in this very frame (before this phase) is for a later one.
        if (gateFrame && w->frame == frame) continue;
        if (w->hold && *w->hold) continue;
        if (!(w->frames > 0 ? ++w->seen >= w->frames : w->Poll())) continue;
        // Still here unless the check itself ended the wait (a condition that cancels it).
        if (h->owner == &q.list) q.list.UnlinkHook(h);
        w->Resume();
    }
    q.cursor = nullptr;
    q.list.UnlinkHook(&q.end);
    q.inPass = false;
}

}  // namespace engine::task
