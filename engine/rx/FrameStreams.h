#pragma once
// Streams driven by the frame loop of the current engine: one item per frame (in the Update
// phase, from the frame after subscribing) or per fixed step, timers and intervals in scaled
// or real time, and watching a value for changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/rx/Observable.h"

namespace engine::rx {

class FrameStreamService : public Service {
public:
    static FrameStreamService& Current();
    Event<> update;
    Event<> fixedUpdate;
    Engine* engine = nullptr;
};

// One item each frame, in the Update phase, starting with the frame after subscribing.
Observable<Unit> EveryUpdate();
// One item each fixed step.
Observable<Unit> EveryFixedUpdate();
// 0 once the time has passed (checked each frame), then the end.
Observable<int64_t> Timer(double seconds, task::DelayType type = task::DelayType::DeltaTime);
// 0, 1, 2, ... each period (at most one item per frame).
Observable<int64_t> Interval(double period, task::DelayType type = task::DelayType::DeltaTime);

// The getter's value now, then every time it differs from the last one seen (checked each
// frame).
template <class T>
Observable<T> EveryValueChanged(std::function<T()> getter) {
    return Observable<T>([getter](const Observer<T>& o) {
        auto last = std::make_shared<T>(getter());
        o.OnNext(*last);
        return EveryUpdate().Subscribe([getter, last, o] {
            T now = getter();
            if (now == *last) return;
            *last = now;
            o.OnNext(now);
        });
    });
}

}  // namespace engine::rx
