#pragma once
// The wall clock (UTC) and the monotonic clock the game reads, behind interfaces so that
// tests and headless runs can put fakes in their place. Nothing in the game reads the
// system time directly; it asks engine::clock::UtcNow() or MonotonicSeconds().
#include <memory>
#include <utility>

#include "engine/time/DateTime.h"

namespace engine::clock {

class IUtcClock {
public:
    virtual ~IUtcClock() = default;
    virtual DateTime Now() const = 0;
};

class IMonotonicClock {
public:
    virtual ~IMonotonicClock() = default;
    // Seconds since an arbitrary start; never goes backwards.
    virtual double Seconds() const = 0;
};

class SystemUtcClock final : public IUtcClock {
public:
    DateTime Now() const override;
};

class SystemMonotonicClock final : public IMonotonicClock {
public:
    double Seconds() const override;
};

// A wall clock that stands still until told to move.
class FakeUtcClock final : public IUtcClock {
public:
    explicit FakeUtcClock(DateTime now = DateTime(2026, 1, 1)) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(TimeSpan span) { now_ += span; }

private:
    DateTime now_;
};

class FakeMonotonicClock final : public IMonotonicClock {
public:
    explicit FakeMonotonicClock(double seconds = 0) : seconds_(seconds) {}
    double Seconds() const override { return seconds_; }
    void Set(double seconds) { seconds_ = seconds; }
    // Negative steps are ignored: a monotonic clock never runs back.
    void Advance(double seconds) {
        if (seconds > 0) seconds_ += seconds;
    }

private:
    double seconds_;
};

// The process-wide clocks. A null clock puts the system clock back.
DateTime UtcNow();
double MonotonicSeconds();
std::shared_ptr<IUtcClock> CurrentUtcClock();
std::shared_ptr<IMonotonicClock> CurrentMonotonicClock();
void SetUtcClock(std::shared_ptr<IUtcClock> clock);
void SetMonotonicClock(std::shared_ptr<IMonotonicClock> clock);

// Installs a clock for the life of the scope and puts the previous one back after.
template <class Clock, std::shared_ptr<Clock> (*Current)(), void (*Set)(std::shared_ptr<Clock>)>
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<Clock> clock) : previous_(Current()) { Set(std::move(clock)); }
    ~ScopedClock() { Set(std::move(previous_)); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::shared_ptr<Clock> previous_;
};

using ScopedUtcClock = ScopedClock<IUtcClock, &CurrentUtcClock, &SetUtcClock>;
using ScopedMonotonicClock = ScopedClock<IMonotonicClock, &CurrentMonotonicClock, &SetMonotonicClock>;

}  // namespace engine::clock
