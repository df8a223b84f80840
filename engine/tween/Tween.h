#pragma once
// Tweens: values that move over time, advanced by the frame loop in the Animate phase on
// scaled time (or real time with SetUpdate(true)). A tween starts playing when made; its
// start value is read when it first plays (after its delay). Tweens are handles: copies
// refer to one tween, and calls on a killed tween do nothing.
//
// Kill(true) jumps to the end value and runs the completion once; Kill() stops where it is.
// A tween bound to an object (SetLink) stops, without any callback, when the object is
// destroyed. A sequence plays tweens, intervals and callbacks on one timeline.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/task/Task.h"
#include "engine/tween/Ease.h"

namespace engine::tween {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings.
    double duration = 0;
    double delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseFunction easeFunction;
    bool unscaled = false;
    bool autoKill = true;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool killed = false;
    bool paused = false;
    bool started = false;
    bool completed = false;
    bool fresh = true;  // made this frame: it shows its start and counts time from the next
    double elapsed = 0;  // since it began playing, its delay included
    int lastLoop = 0;
    TweenCore* parent = nullptr;  // the sequence that plays it
    Connection link;
    // Told once whether the tween completed (true) or was killed before (false).
    std::vector<std::function<void(bool)>> endListeners;

    double LoopsDuration() const { return loops < 0 ? duration : duration * loops; }
    // Time on a parent's timeline: delay plus every loop.
    double Span() const { return delay + LoopsDuration(); }

    void Advance(double dt);
    void GotoPosition(double position, bool forceComplete = false);
    void GotoWithDelay(double position);
    void Complete();
    void Kill(bool complete);
    void LinkDied();
    void Rewind();
    float Eased(float fraction) const;

protected:
    virtual void CaptureStart() {}
    virtual void Render(double loopPosition, int loopIndex, bool backwards);
    virtual void Apply(float /*eased*/, int /*loopIndex*/) {}
    void Notify(bool completedNow);
    void KillNow();
};

template <class T>
struct ValueOps {
    static T Lerp(const T& a, const T& b, float t) {
        if constexpr (std::is_integral_v<T>) {
            return static_cast<T>(std::llround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
        } else if constexpr (std::is_same_v<T, Quat>) {
            return Quat::Slerp(a, b, t);
        } else if constexpr (std::is_same_v<T, Color>) {
            return Color::Lerp(a, b, t);
        } else {
            return a + (b - a) * t;
        }
    }
    static constexpr bool kIncremental = requires(T a) { a + (a - a) * 1.f; } && !std::is_integral_v<T>;
};

template <class T>
class ValueTweenCore : public TweenCore {
public:
    std::function<T()> getter;  // none: start is fixed
    std::function<void(const T&)> setter;
    T start{};
    T end{};

protected:
    void CaptureStart() override {
        if (getter) start = getter();
    }
    void Apply(float e, int loopIndex) override {
        T a = start, b = end;
        if constexpr (ValueOps<T>::kIncremental) {
            if (loopType == LoopType::Incremental && loopIndex > 0) {
                auto step = (end - start) * static_cast<float>(loopIndex);
                a = start + step;
                b = end + step;
            }
        }
        if (setter) setter(ValueOps<T>::Lerp(a, b, e));
    }
};

// A tween that calls its own function with the eased progress.
class FunctionTweenCore : public TweenCore {
public:
    std::function<void()> capture;
    std::function<void(float)> apply;

protected:
    void CaptureStart() override {
        if (capture) capture();
    }
    void Apply(float e, int) override {
        if (apply) apply(e);
    }
};

class SequenceCore : public TweenCore {
public:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;
    double lastStart = 0;
    int renderedLoop = 0;

    void Adopt(const std::shared_ptr<TweenCore>& t);
    void Insert(double at, const std::shared_ptr<TweenCore>& t);
    void InsertCallback(double at, std::function<void()> cb);

protected:
    void Render(double loopPosition, int loopIndex, bool backwards) override;
};

// The per-engine list of playing tweens, advanced in the Animate phase.
class TweenService : public Service {
public:
    static TweenService& Current();
    void Add(std::shared_ptr<TweenCore> t) { tweens_.push_back(std::move(t)); }
    size_t PlayingCount() const;
    void KillAll(bool complete);

private:
    void Tick();
    Engine* engine_ = nullptr;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace detail

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction ease);
    Tween& SetDelay(float seconds);
    // -1 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real time, not slowed or stopped by the time scale.
    Tween& SetUpdate(bool independentOfTimeScale);
    // false: the tween stays (at its end) after completing, until killed.
    Tween& SetAutoKill(bool autoKill);
    // Stops the tween, without callbacks, when owner is destroyed.
    Tween& SetLink(Lifetime& owner);
    Tween& OnStart(std::function<void()> f);
    Tween& OnUpdate(std::function<void()> f);
    Tween& OnStepComplete(std::function<void()> f);
    Tween& OnComplete(std::function<void()> f);
    Tween& OnKill(std::function<void()> f);

    void Kill(bool complete = false);
    // Jumps to the end and completes (a tween looping forever: the end of the current loop).
    void Complete();
    void Pause();
    void Play();
    // Back to the start and playing again (a tween kept with SetAutoKill(false)).
    void Restart();

    bool IsActive() const { return core_ && !core_->killed; }
    bool IsPlaying() const { return IsActive() && !core_->paused && !core_->completed; }
    bool IsComplete() const { return core_ && core_->completed; }
    float Duration(bool includeLoops = true) const;
    float Elapsed() const { return core_ ? static_cast<float>(core_->elapsed) : 0.f; }

    // A task that ends when the tween completes; cancelled when the tween is killed first (or
    // its object destroyed). Cancelling the token kills the tween.
    task::Task<void> ToTask(task::CancellationToken token = {}) const;

    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }
    explicit operator bool() const { return IsActive(); }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

class Sequence : public Tween {
public:
    // A new, empty sequence, playing.
    static Sequence Create();

    // Adds t at the end of the timeline.
    Sequence& Append(const Tween& t);
    // Adds t at the start of the item added last, to play beside it.
    Sequence& Join(const Tween& t);
    Sequence& Insert(float at, const Tween& t);
    Sequence& AppendInterval(float seconds);
    // Moves every item later by seconds.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> cb);
    Sequence& InsertCallback(float at, std::function<void()> cb);

private:
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}
    detail::SequenceCore& Seq() const { return static_cast<detail::SequenceCore&>(*core_); }
};

// A tween of any value through a getter and a setter, to end over duration seconds.
template <class T>
Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
    auto core = std::make_shared<detail::ValueTweenCore<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->end = end;
    core->duration = duration;
    detail::TweenService::Current().Add(core);
    return Tween(core);
}

// A tween from a fixed start value to end, telling the setter each value.
template <class T>
Tween Virtual(T from, T to, float duration, std::function<void(const T&)> setter) {
    auto core = std::make_shared<detail::ValueTweenCore<T>>();
    core->start = from;
    core->setter = std::move(setter);
    core->end = to;
    core->duration = duration;
    detail::TweenService::Current().Add(core);
    return Tween(core);
}

// Calls apply with the eased progress 0..1; capture runs when the tween first plays.
Tween Custom(float duration, std::function<void()> capture, std::function<void(float)> apply);

// Runs fn after delay seconds (scaled, or real with ignoreTimeScale).
Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);

// The number of tweens the current engine is playing (for tests and the debug overlay).
size_t PlayingCount();
void KillAll(bool complete = false);

}  // namespace engine::tween
