#pragma once
// The engine's plain events (scene changes, pause, focus, quit) as streams. The event must
// outlive the subscriptions' start; a subscription that outlives the event just ends.
#include <memory>

#include "engine/core/Event.h"
#include "engine/rx/Observable.h"

namespace engine::rx {

template <class T>
Observable<T> FromEvent(Event<T>& event) {
    Event<T>* e = &event;
    return Observable<T>([e](const Observer<T>& o) {
        auto c = std::make_shared<Connection>(e->Connect([o](T v) { o.OnNext(v); }));
        return Disposable([c] { c->Disconnect(); });
    });
}

inline Observable<Unit> FromEvent(Event<>& event) {
    Event<>* e = &event;
    return Observable<Unit>([e](const Observer<Unit>& o) {
        auto c = std::make_shared<Connection>(e->Connect([o] { o.OnNext(Unit{}); }));
        return Disposable([c] { c->Disconnect(); });
    });
}

}  // namespace engine::rx
