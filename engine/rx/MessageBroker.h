#pragma once
// The process-wide message broker: plain message structs published by type; every subscriber
// of that type gets each message before Publish returns.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/rx/Subject.h"

namespace engine::rx {

class MessageBroker {
public:
    static MessageBroker& Default();

    template <class T>
    void Publish(const T& message) {
        Core<T>().OnNext(message);
    }
    template <class T>
    Observable<T> Receive() {
        return Core<T>().AsObservable();
    }

private:
    template <class T>
    Subject<T>& Core() {
        auto& slot = subjects_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<Subject<T>>();
        return *std::static_pointer_cast<Subject<T>>(slot);
    }
    std::unordered_map<std::type_index, std::shared_ptr<void>> subjects_;
};

}  // namespace engine::rx
