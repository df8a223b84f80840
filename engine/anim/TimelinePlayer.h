#pragma once
// The timeline player: plays a fixed-length sequence of cues (actions at given times) and
// activation spans (objects shown between two times), as the opening movie does. It advances in
// Phase::Animate by the scaled delta time.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Signal.h"

namespace engine {

class Object;

class TimelinePlayer : public Clonable<TimelinePlayer> {
public:
    enum class WrapMode { None, Hold, Loop };  // at the end: stop, stay on the last frame, start again

    struct Cue {
        double time = 0;
        std::function<void()> action;
    };
    struct ActivationSpan {
        Handle<Object> target;
        double start = 0, end = 0;  // active while start <= time < end
    };

    double duration = 0;
    bool playOnAwake = true;
    WrapMode wrapMode = WrapMode::None;
    std::vector<Cue> cues;
    std::vector<ActivationSpan> activations;
    Signal<> stopped;  // the end was reached (WrapMode None) or Stop was called

    void Play();
    void Pause();
    void Resume();
    void Stop();
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    double Time() const { return time_; }
    // Jumps to a time without running the cues in between.
    void SetTime(double t);

    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    void ApplyActivations();
    State state_ = State::Stopped;
    double time_ = 0;
    bool fresh_ = false;
    bool awoke_ = false;
};

}  // namespace engine
