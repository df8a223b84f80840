#pragma once
// An engine::Event that a component can hold and still be copied: a copy (a clone made by
// Instantiate) starts with no handlers, as the handlers belong to whoever subscribed to the
// original.
#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class Signal : public Event<Args...> {
public:
    Signal() = default;
    Signal(const Signal&) : Event<Args...>() {}
    Signal& operator=(const Signal&) { return *this; }
};

}  // namespace engine
