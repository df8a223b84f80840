#pragma once
// Delivers the services' callbacks on a later frame, never inside the call that caused them,
// as the real services do. Runs in the Update phase of the current engine; everything still
// queued is dropped with the engine.
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace sdk {

enum class DelayClock { Scaled, Real };

class Dispatcher : public engine::Service {
public:
    Dispatcher();
    ~Dispatcher() override;

    // The current engine's dispatcher.
    static Dispatcher& Current();

    // Runs fn in the Update phase of the next frame.
    void Post(std::function<void()> fn);
    // Runs fn in the first Update phase at which the given seconds have passed on that clock
    // (scaled time stands still at time scale 0), never in the frame it was posted in.
    void PostAfter(float seconds, DelayClock clock, std::function<void()> fn);

    size_t PendingCount() const { return pending_.size(); }

private:
    struct Item {
        int64_t postedFrame;
        double remaining;
        DelayClock clock;
        std::function<void()> fn;
    };
    void Run();

    engine::Engine* engine_;
    int handler_ = 0;
    std::vector<Item> pending_;
};

// Shorthands on the current engine.
inline void Post(std::function<void()> fn) { Dispatcher::Current().Post(std::move(fn)); }
inline void PostAfter(float seconds, DelayClock clock, std::function<void()> fn) {
    Dispatcher::Current().PostAfter(seconds, clock, std::move(fn));
}

}  // namespace sdk
