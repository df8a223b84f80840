#pragma once
// A stopwatch of game time: it counts the scaled time that passes while it runs, so it stands
// still while stopped, while the game is paused (time scale 0) and runs twice as fast at double
// speed. The boss battle's cycles and deaths are timed with it, never with the real clock.
#include "engine/time/Time.h"

namespace Pellmora::Boss::Presentation {

class GameStopwatch {
public:
    void Start() {
        if (running_) return;
        running_ = true;
        startedAt_ = engine::Time::TimeSinceStart();
    }
    void Stop() {
        if (!running_) return;
        accumulated_ += engine::Time::TimeSinceStart() - startedAt_;
        running_ = false;
    }
    void Reset() {
        running_ = false;
        accumulated_ = 0;
    }
    void Restart() {
        Reset();
        Start();
    }
    bool IsRunning() const { return running_; }
    // Game seconds counted so far.
    double Elapsed() const { return accumulated_ + (running_ ? engine::Time::TimeSinceStart() - startedAt_ : 0.0); }

private:
    bool running_ = false;
    double startedAt_ = 0;
    double accumulated_ = 0;
};

}  // namespace Pellmora::Boss::Presentation
