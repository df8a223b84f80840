/*
 * Supplies the process's time from one shared pair of replaceable clock objects. The read
 * functions go through C() on each call, so a clock installed by a setter takes effect from the
 * next read. The setters turn null into a fresh system clock, so callers of the read functions
 * never meet an empty pointer.
 */
#include "engine/time/Clocks.h"

#include <chrono>

namespace engine::clock {
namespace {

struct Current {
    std::shared_ptr<IUtcClock> utc = std::make_shared<SystemUtcClock>();
    std::shared_ptr<IMonotonicClock> monotonic = std::make_shared<SystemMonotonicClock>();
};

Current& C() {
    // Built on the first call, so static initialisers in other files can already ask for the time.
    static Current c;
    return c;
}

}  // namespace

DateTime SystemUtcClock::Now() const {
    using namespace std::chrono;
    // system_clock counts from 1970 (Unix time, no leap seconds), as the calendar does.
    const auto ticks = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(system_clock::now().time_since_epoch());
    return DateTime(DateTime::UnixEpochTicks + ticks.count());
}

double SystemMonotonicClock::Seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DateTime UtcNow() { return C().utc->Now(); }
double MonotonicSeconds() { return C().monotonic->Seconds(); }
std::shared_ptr<IUtcClock> CurrentUtcClock() { return C().utc; }
std::shared_ptr<IMonotonicClock> CurrentMonotonicClock() { return C().monotonic; }

void SetUtcClock(std::shared_ptr<IUtcClock> clock) {
    C().utc = clock ? std::move(clock) : std::make_shared<SystemUtcClock>();
}

void SetMonotonicClock(std::shared_ptr<IMonotonicClock> clock) {
    C().monotonic = clock ? std::move(clock) : std::make_shared<SystemMonotonicClock>();
}

}  // namespace engine::clock
