/*
 * Advances a clock and runs the cues it passes, then switches the activation targets to match the
 * new time. AnimSystem calls Step, which does nothing unless the state is Playing. fresh_ marks a
 * run that has not stepped yet, so that cues at time zero are not missed.
 */
#include "engine/anim/TimelinePlayer.h"

#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Object.h"

namespace engine {

using anim_detail::AnimSystem;

void TimelinePlayer::OnEnable() {
    AnimSystem::Get().Add(anim_detail::Kind::Timeline, this, [this](float scaled, float) { Step(scaled); });
    if (!awoke_) {
        awoke_ = true;
        if (playOnAwake) Play();
    }
}

void TimelinePlayer::OnDestroy() { AnimSystem::Get().Remove(this); }

void TimelinePlayer::Play() {
    // Resuming keeps the time; in any other state, even while playing, Play starts again from
    // zero.
    if (state_ == State::Paused) { state_ = State::Playing; return; }
    state_ = State::Playing;
    time_ = 0;
    fresh_ = true;
    ApplyActivations();
}

void TimelinePlayer::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}
void TimelinePlayer::Resume() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void TimelinePlayer::Stop() {
    if (state_ == State::Stopped) return;
    state_ = State::Stopped;
    time_ = 0;
    stopped.Emit();
}

void TimelinePlayer::SetTime(double t) {
    time_ = std::max(0.0, t);
    // A cue exactly at the new time counts as passed and does not run.
    fresh_ = false;
    ApplyActivations();
}

void TimelinePlayer::ApplyActivations() {
    for (auto& a : activations)
        if (Object* o = a.target.Get()) o->SetActive(time_ >= a.start && time_ < a.end);
}

void TimelinePlayer::Step(float dt) {
    if (state_ != State::Playing || dt <= 0) return;
    // A cue's action may destroy this player, so the handle is checked after each call, before any
    // member is touched again.
    Handle<TimelinePlayer> self(this);
    double from = time_, to = time_ + dt;
    bool inclusive = fresh_;
    fresh_ = false;
    // Without a positive duration the first step already counts as the end.
    bool ended = duration > 0 ? to >= duration : true;
    double until = ended && wrapMode != WrapMode::Loop ? std::min(to, duration) : to;
    time_ = until;
    auto fire = [&](double lo, double hi, bool incl) {
        for (size_t i = 0; i < cues.size(); ++i) {
            double t = cues[i].time;
            // The range excludes lo, so a cue on the border between two steps runs once. Cues due
            // in the same step run in list order, not by time.
            if ((t > lo || (incl && t >= lo)) && t <= hi && cues[i].action) {
                auto action = cues[i].action;  // the cue list may change inside
                action();
                if (!self) return false;
            }
        }
        return true;
    };
    if (!fire(from, std::min(until, duration > 0 ? duration : until), inclusive)) return;
    if (ended && wrapMode == WrapMode::Loop && duration > 0) {
        // With duration 10, a step from 9.5 to 10.5 runs the cues up to 10, wraps to 0.5 and runs
        // those from 0 to 0.5, zero included.
        time_ = std::fmod(to, duration);
        if (!fire(0, time_, true)) return;
        ApplyActivations();
        return;
    }
    ApplyActivations();
    if (ended) {
        // Stays in Playing with the time held at duration, so later steps cover an empty range and
        // repeat no cue.
        if (wrapMode == WrapMode::Hold) return;
        state_ = State::Stopped;
        stopped.Emit();
    }
}

}  // namespace engine
