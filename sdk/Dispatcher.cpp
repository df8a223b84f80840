/*
 * Queues callbacks with their delays and counts them down once per Update phase. Post and
 * PostAfter share one queue, and callbacks due in the same frame run in the order they were
 * posted.
 */
#include "sdk/Dispatcher.h"

#include <exception>

#include "engine/log/Log.h"

namespace sdk {

Dispatcher::Dispatcher() : engine_(&engine::Engine::Current()) {
    handler_ = engine_->AddPhaseHandler(engine::Phase::Update, [this] { Run(); }, 100);
}

Dispatcher::~Dispatcher() { engine_->RemovePhaseHandler(handler_); }

Dispatcher& Dispatcher::Current() { return engine::Engine::Current().GetService<Dispatcher>(); }

void Dispatcher::Post(std::function<void()> fn) { PostAfter(0, DelayClock::Real, std::move(fn)); }

void Dispatcher::PostAfter(float seconds, DelayClock clock, std::function<void()> fn) {
    if (!fn) return;
    pending_.push_back(Item{engine_->Time().frameCount, seconds > 0 ? seconds : 0, clock, std::move(fn)});
}

void Dispatcher::Run() {
    const auto& t = engine_->Time();
    // Take the due items out first: a callback may post more, which wait for a later frame.
    std::vector<std::function<void()>> due;
    for (size_t i = 0; i < pending_.size();) {
        Item& item = pending_[i];
        // The posting frame's time is not counted: 0.1 seconds posted in frame 10, with frames of
        // 0.05 seconds, runs in frame 12.
        if (item.postedFrame >= t.frameCount) {
            ++i;
            continue;
        }
        item.remaining -= item.clock == DelayClock::Scaled ? t.deltaTime : t.unscaledDeltaTime;
        // The tolerance absorbs rounding, which could otherwise cost an extra frame.
        if (item.remaining <= 1e-6) {
            due.push_back(std::move(item.fn));
            // i stays put, because erasing moves the next item into this place.
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (auto& fn : due) {
        // Caught one by one, so a failing callback does not keep the rest from running.
        try {
            fn();
        } catch (const std::exception& e) {
            engine::log::Errorf("Service callback failed: {}", e.what());
        }
    }
}

}  // namespace sdk
