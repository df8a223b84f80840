/*
 * Turns the engine's Update and FixedUpdate phases into streams. FrameStreamService::Current hooks
 * both phases and re-emits them as events; EveryUpdate, Timer and Interval run on the update event
 * through EachFrame, while EveryFixedUpdate connects to the fixed one directly. Elapsed time and
 * counts are created inside the subscribe lambda, so two subscriptions to one Timer run
 * separately.
 */
#include "engine/rx/FrameStreams.h"

#include "engine/log/Log.h"
#include "engine/task/Task.h"
#include "engine/time/Time.h"

namespace engine::rx {
namespace detail {

void ReportError(std::exception_ptr e) {
    log::Errorf("Unhandled stream error: {}", task::detail::ErrorText(e));
}

double Now(task::DelayType type) {
    return type == task::DelayType::Realtime ? Time::UnscaledTime() : Time::TimeSinceStart();
}

}  // namespace detail

FrameStreamService& FrameStreamService::Current() {
    Engine& e = Engine::Current();
    auto& s = e.GetService<FrameStreamService>();
    // A null engine marks the first call. The handlers are added only then, since a second pair
    // would emit each phase twice.
    if (!s.engine) {
        s.engine = &e;
        auto* self = &s;
        e.AddPhaseHandler(Phase::Update, [self] { self->update.Emit(); });
        e.AddPhaseHandler(Phase::FixedUpdate, [self] { self->fixedUpdate.Emit(); });
    }
    return s;
}

namespace {

Disposable FromConnection(Connection c) {
    auto held = std::make_shared<Connection>(std::move(c));
    return Disposable([held] { held->Disconnect(); });
}

// Runs tick(dt) every frame after the one it starts in, until it returns false.
Disposable EachFrame(std::function<bool(const FrameTime&)> tick) {
    auto& svc = FrameStreamService::Current();
    Engine* e = svc.engine;
    const int64_t startFrame = e->Time().frameCount;
    // The callback needs the connection that Connect has yet to return, so it captures this shared
    // slot, filled by the assignment below.
    auto held = std::make_shared<Connection>();
    *held = svc.update.Connect([e, startFrame, tick, held] {
        if (e->Time().frameCount == startFrame) return;
        if (!tick(e->Time())) held->Disconnect();
    });
    return Disposable([held] { held->Disconnect(); });
}

}  // namespace

Observable<Unit> EveryUpdate() {
    return Observable<Unit>([](const Observer<Unit>& o) {
        return EachFrame([o](const FrameTime&) {
            o.OnNext(Unit{});
            return true;
        });
    });
}

Observable<Unit> EveryFixedUpdate() {
    return Observable<Unit>([](const Observer<Unit>& o) {
        return FromConnection(FrameStreamService::Current().fixedUpdate.Connect([o] { o.OnNext(Unit{}); }));
    });
}

Observable<int64_t> Timer(double seconds, task::DelayType type) {
    return Observable<int64_t>([seconds, type](const Observer<int64_t>& o) {
        auto elapsed = std::make_shared<double>(0);
        return EachFrame([o, seconds, type, elapsed](const FrameTime& t) {
            *elapsed += type == task::DelayType::Realtime ? t.unscaledDeltaTime : t.deltaTime;
            // The small allowance absorbs rounding in the summed deltas, which could otherwise
            // delay the item by a frame.
            if (*elapsed + 1e-5 < seconds) return true;
            o.OnNext(0);
            o.OnCompleted();
            return false;
        });
    });
}

Observable<int64_t> Interval(double period, task::DelayType type) {
    return Observable<int64_t>([period, type](const Observer<int64_t>& o) {
        auto elapsed = std::make_shared<double>(0);
        auto count = std::make_shared<int64_t>(0);
        return EachFrame([o, period, type, elapsed, count](const FrameTime& t) {
            *elapsed += type == task::DelayType::Realtime ? t.unscaledDeltaTime : t.deltaTime;
            // The remainder is carried over to hold the rate over uneven frames: with period 1 and
            // frames of 0.4, the third tick reaches 1.2, emits 0 and leaves 0.2. A period of 0 or
            // less emits on every tick.
            if (*elapsed + 1e-5 >= period) {
                *elapsed = period > 0 ? *elapsed - period : 0;
                o.OnNext((*count)++);
            }
            return true;
        });
    });
}

}  // namespace engine::rx
