/*
 * Hands every caller one shared broker, so publishers reach subscribers.
 */
#include "engine/rx/MessageBroker.h"

namespace engine::rx {

MessageBroker& MessageBroker::Default() {
    // Constructed on the first call, destroyed at program exit.
    static MessageBroker broker;
    return broker;
}

}  // namespace engine::rx
