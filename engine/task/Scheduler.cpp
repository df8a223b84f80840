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
        for (List* l : {&update_.list, &update_.incoming, &fixed_.list, &fixed_.incoming, &parked_})
            if ((w = l->PopFront())) break;
        if (!w) break;
        w->CancelNode::Unregister();
        auto h = w->handle;
        w->handle = {};
        if (h) h.destroy();
    }
    if (last_ == this) last_ = nullptr;  // a frame's locals may have asked for it again
}

void Scheduler::SchedulePolled(detail::Waiter* w, Timing timing) {
    Queue& q = timing == Timing::Update ? update_ : fixed_;
    w->frame = engine_->Time().frameCount;
    w->scheduler = this;
    (q.inPass ? q.incoming : q.list).PushBack(w);
}

void Scheduler::Park(detail::Waiter* w) {
    w->frame = engine_->Time().frameCount;
    w->scheduler = this;
    parked_.PushBack(w);
}

void Scheduler::Detach(detail::Waiter* w) {
    for (Queue* q : {&update_, &fixed_})
        if (q->cursor == w) q->cursor = List::Next(w);
}

size_t Scheduler::WaitingCount() const {
    return update_.list.Size() + update_.incoming.Size() + fixed_.list.Size() + fixed_.incoming.Size() +
           parked_.Size();
}

void Scheduler::RunQueue(Queue& q, bool gateFrame) {
    if (q.inPass) return;
    q.inPass = true;
    const int64_t frame = engine_->Time().frameCount;
    detail::Waiter* w = q.list.Front();
    while (w) {
        q.cursor = List::Next(w);
        // A wait that began earlier in this very frame (before this phase) is for a later one.
        if (!(gateFrame && w->frame == frame) && !(w->hold && *w->hold) && w->Poll()) w->Resume();
        w = q.cursor;
    }
    q.cursor = nullptr;
    q.list.Splice(q.incoming);
    q.inPass = false;
}

}  // namespace engine::task
