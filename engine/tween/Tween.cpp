/*
 * Moves tweens along their timelines and reports their ends. TweenService::Tick hands each
 * top-level tween the frame's delta; Advance turns it into elapsed time, and GotoPosition takes
 * the position after the delay, picks the loop, renders the value and runs the callbacks. A
 * sequence is itself a tween whose Render places its children by position, so a child never goes
 * through Advance. User callbacks may kill the tween they run in, so killed is tested again after
 * they return. Normal ends and kills pass through Notify, which wakes tasks awaiting the tween.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine::tween {
namespace detail {

// Frame deltas are floats: fifty frames of 0.02 s must make a full second.
constexpr double kEps = 1e-5;

float TweenCore::Eased(float f) const {
    if (easeFunction) return easeFunction(f);
    return Evaluate(ease, f);
}

void TweenCore::Advance(double dt) {
    if (killed || paused || completed) return;
    // The first tick counts no time, so the start value is shown for one frame however long that
    // frame was.
    if (fresh) {
        fresh = false;
        dt = 0;
    }
    elapsed += dt;
    if (elapsed + kEps < delay) return;
    GotoPosition(elapsed - delay);
}

// Position here includes the delay, as on a sequence's timeline. Inside the delay a started tween
// is put back at its start, while one not yet started is left alone so its start value is not read
// too early.
void TweenCore::GotoWithDelay(double position) {
    if (position + kEps < delay) {
        if (started) GotoPosition(0);
        return;
    }
    GotoPosition(position - delay);
}

void TweenCore::Render(double loopPosition, int loopIndex, bool backwards) {
    // A zero duration counts as fully played, which gives the end value and avoids dividing by
    // zero.
    float f = duration > 0 ? static_cast<float>(loopPosition / duration) : 1.f;
    f = std::clamp(f, 0.f, 1.f);
    // Flipped before easing, so the way back retraces the same curve in reverse.
    if (backwards) f = 1 - f;
    Apply(Eased(f), loopIndex);
}

// Position excludes the delay but spans all loops. With duration 2 and 3 loops, position 5 gives
// loop index 2 at 1 second; position 6 stays in loop index 2 at its full 2 seconds instead of
// opening a fourth loop.
void TweenCore::GotoPosition(double position, bool forceComplete) {
    if (killed) return;
    if (!started) {
        started = true;
        CaptureStart();
        if (onStart) onStart();
        if (killed) return;
    }
    int loopIndex = 0;
    double loopPos = 0;
    bool done = forceComplete;
    if (duration <= 0) {
        loopIndex = loops < 0 ? 0 : std::max(loops, 1) - 1;
        loopPos = 0;
        done = done || loops >= 0;
    } else if (loops >= 0 && position + kEps >= duration * loops) {
        loopIndex = std::max(loops, 1) - 1;
        loopPos = duration;
        done = true;
    } else {
        loopIndex = static_cast<int>(std::floor((position + kEps) / duration));
        // The tolerance above can round up into the next loop just before its boundary, which
        // would make this difference slightly negative.
        loopPos = std::max(0.0, position - loopIndex * duration);
        if (forceComplete) loopPos = duration;
    }
    // Runs once for each loop boundary passed, even when one long frame crosses several. The last
    // loop's step is reported below, on completion.
    while (lastLoop < loopIndex) {
        ++lastLoop;
        if (onStepComplete) onStepComplete();
        if (killed) return;
    }
    // Odd loops run back, so a yoyo with 2 loops finishes on its start value.
    bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    Render(duration <= 0 ? 0 : loopPos, loopIndex, backwards);
    if (killed) return;
    if (onUpdate) onUpdate();
    if (killed) return;
    if (done && !completed) {
        // Set before the callbacks, so a Complete() made inside one returns at once.
        completed = true;
        if (onStepComplete) onStepComplete();
        if (killed) return;
        if (onComplete) onComplete();
        Notify(true);
        // A child of a sequence stays alive after completing, because the sequence may rewind it
        // or play it backwards.
        if (autoKill && !parent && !killed) KillNow();
    }
}

void TweenCore::Notify(bool completedNow) {
    // The list is emptied first, so a listener is told once even if it kills the tween or adds
    // another listener.
    auto listeners = std::move(endListeners);
    endListeners.clear();
    for (auto& l : listeners) l(completedNow);
}

void TweenCore::Complete() {
    if (killed || completed) return;
    // A tween waiting out its delay, or looping forever, completes at the end of its loop.
    double pos = loops < 0 ? (std::floor(std::max(0.0, elapsed - delay) / std::max(duration, 1e-9)) + 1) * duration
                           : LoopsDuration();
    // Elapsed time includes the delay, so a tween completed while still waiting also counts its
    // delay as passed.
    elapsed = delay + pos;
    GotoPosition(pos, true);
}

void TweenCore::KillNow() {
    if (killed) return;
    // Set first, so a kill made from a listener or callback further down returns immediately.
    killed = true;
    link.Disconnect();
    // The tweens of a sequence go with it (a task awaiting one of them ends too).
    if (auto* seq = dynamic_cast<SequenceCore*>(this))
        for (auto& it : seq->items)
            if (it.tween && !it.tween->killed) {
                // Flagged directly instead of through KillNow, so the children's own onKill
                // callbacks do not run.
                it.tween->killed = true;
                it.tween->link.Disconnect();
                if (!it.tween->completed) it.tween->Notify(false);
            }
    if (!completed) Notify(false);
    if (onKill) onKill();
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    // With autoKill on, Complete may already have killed the tween; KillNow then returns and
    // onKill still runs once.
    if (complete) Complete();
    KillNow();
}

void TweenCore::LinkDied() {
    if (killed) return;
    killed = true;
    link.Disconnect();
    Notify(false);  // an awaiting task ends; no callback of the tween runs
    if (auto* seq = dynamic_cast<SequenceCore*>(this))
        for (auto& it : seq->items)
            if (it.tween) it.tween->LinkDied();
}

// Keeps started set, so the captured start value is reused and onStart does not run again.
void TweenCore::Rewind() {
    completed = false;
    lastLoop = 0;
    if (started) GotoWithDelay(0);
    // Position 0 is also the end of a zero-length tween, which the step above marks completed;
    // clearing it again lets it play once more.
    completed = false;
}

// Hands control to the sequence: the service skips a tween with a parent and drops it from its
// list, and the items keep it alive.
void SequenceCore::Adopt(const std::shared_ptr<TweenCore>& t) {
    t->parent = this;
    t->fresh = false;
    if (t->loops < 0) t->loops = 1;  // a nested tween cannot loop forever
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& t) {
    Adopt(t);
    items.push_back({at, t, nullptr, false});
    lastStart = at;
    // The span is read now, so a delay or loop count changed on t afterwards does not lengthen the
    // sequence.
    duration = std::max(duration, at + t->Span());
}

// Leaves lastStart alone, so a Join after a callback still starts beside the last tween.
void SequenceCore::InsertCallback(double at, std::function<void()> cb) {
    items.push_back({at, nullptr, std::move(cb), false});
    duration = std::max(duration, at);
}

void SequenceCore::Render(double loopPosition, int loopIndex, bool backwards) {
    if (loopIndex != renderedLoop) {
        renderedLoop = loopIndex;
        // Rewound last to first, so when several items drive the same value the earliest one
        // writes last and its start value stands. A yoyo skips this, since its next loop runs on
        // from where the children are.
        if (loopType != LoopType::Yoyo) {
            // A new round: every item plays again from its start.
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                it->fired = false;
                if (it->tween && !it->tween->killed) it->tween->Rewind();
            }
        }
    }
    double local = backwards ? duration - loopPosition : loopPosition;
    // Walked by index, and the callback is copied before the call, because it may add items and
    // make the vector reallocate.
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.callback) {
            if (!backwards && !it.fired && local >= it.start - 1e-9) {
                it.fired = true;
                auto cb = it.callback;
                cb();
                if (killed) return;
            }
            continue;
        }
        TweenCore& c = *it.tween;
        if (c.killed) continue;
        double p = local - it.start;
        // A child whose turn has not come is untouched, so it reads its start value after the
        // earlier items have moved it.
        if (p < 0 && !c.started) continue;
        // A finished child is not written again going forward, or it would overwrite a later item
        // that drives the same value.
        if (c.completed && !backwards && p >= c.Span()) continue;
        // Clamping lets a frame that jumps past a child still finish it: start 2, span 1 and local
        // 5 give 3, cut to 1.
        c.GotoWithDelay(std::clamp(p, 0.0, c.Span()));
        if (killed) return;
    }
}

TweenService& TweenService::Current() {
    Engine& e = Engine::Current();
    auto& s = e.GetService<TweenService>();
    // The unset engine pointer marks first use, so the handler is added once per engine.
    if (!s.engine_) {
        s.engine_ = &e;
        auto* self = &s;
        e.AddPhaseHandler(Phase::Animate, [self] { self->Tick(); });
    }
    return s;
}

void TweenService::Tick() {
    const FrameTime& t = engine_->Time();
    // Tweens made while this runs are first advanced next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // A shared copy keeps the tween alive if a callback adds tweens and the list reallocates.
        auto core = tweens_[i];
        if (core->killed || core->parent) continue;
        core->Advance(core->unscaled ? t.unscaledDeltaTime : t.deltaTime);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->parent; });
}

size_t TweenService::PlayingCount() const {
    return std::count_if(tweens_.begin(), tweens_.end(),
                         [](const auto& c) { return !c->killed && !c->parent && !c->completed; });
}

void TweenService::KillAll(bool complete) {
    // Works on a copy, since callbacks may add tweens; those new ones are not killed.
    auto all = tweens_;
    for (auto& c : all)
        if (!c->parent) c->Kill(complete);
}

}  // namespace detail

Tween& Tween::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
        // Eased prefers the custom function, so it must go for the named ease to apply.
        core_->easeFunction = nullptr;
    }
    return *this;
}
Tween& Tween::SetEase(EaseFunction ease) {
    if (core_) core_->easeFunction = std::move(ease);
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        core_->loops = loops < 0 ? -1 : std::max(loops, 1);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool independent) {
    if (core_) core_->unscaled = independent;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetLink(Lifetime& owner) {
    if (!core_ || core_->killed) return *this;
    if (!owner.IsAlive()) {
        core_->LinkDied();
        return *this;
    }
    // Weak, so the owner's hook does not keep a finished tween alive.
    std::weak_ptr<detail::TweenCore> weak = core_;
    core_->link = owner.OnDestroyed([weak] {
        if (auto c = weak.lock()) c->LinkDied();
    });
    return *this;
}
Tween& Tween::OnStart(std::function<void()> f) {
    if (core_) core_->onStart = std::move(f);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
    if (core_) core_->onUpdate = std::move(f);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
    if (core_) core_->onStepComplete = std::move(f);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
    if (core_) core_->onComplete = std::move(f);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> f) {
    if (core_) core_->onKill = std::move(f);
    return *this;
}

void Tween::Kill(bool complete) {
    if (core_ && !core_->parent) core_->Kill(complete);
}
void Tween::Complete() {
    if (core_ && !core_->parent) core_->Complete();
}
void Tween::Pause() {
    if (core_) core_->paused = true;
}
void Tween::Play() {
    if (core_) core_->paused = false;
}
void Tween::Restart() {
    if (!core_ || core_->killed || core_->parent) return;
    core_->elapsed = 0;
    core_->paused = false;
    core_->Rewind();
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return static_cast<float>(core_->duration);
    return core_->loops < 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(core_->LoopsDuration());
}

task::Task<void> Tween::ToTask(task::CancellationToken token) const {
    auto core = core_;
    // Tested before killed, because a tween that finished with autoKill is both and must count as
    // a success.
    if (!core || core->completed) co_return;
    if (core->killed) throw task::OperationCanceledException();
    token.ThrowIfCancellationRequested();
    task::TaskCompletionSource<void> done;
    core->endListeners.push_back([done](bool completed) mutable {
        if (completed) done.TrySetResult(); else done.TrySetCanceled();
    });
    auto registration = token.Register([core] {
        if (!core->parent) core->Kill(false);
    });
    co_await done.GetTask();
}

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    // An empty sequence without a delay completes on its first tick, so add its items before then.
    detail::TweenService::Current().Add(core);
    return Sequence(core);
}

Sequence& Sequence::Append(const Tween& t) {
    // After a 2 second Append and a 3 second Join, both start at 0 and the next Append starts at
    // 3. A sequence is refused as its own item, which would recurse forever.
    if (core_ && t.Core() && t.Core() != core_) Seq().Insert(Seq().duration, t.Core());
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    if (core_ && t.Core() && t.Core() != core_) Seq().Insert(Seq().lastStart, t.Core());
    return *this;
}
Sequence& Sequence::Insert(float at, const Tween& t) {
    if (core_ && t.Core() && t.Core() != core_) Seq().Insert(std::max(0.f, at), t.Core());
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) {
        Seq().duration += std::max(0.f, seconds);
        Seq().lastStart = Seq().duration;
    }
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (!core_) return *this;
    double s = std::max(0.f, seconds);
    for (auto& it : Seq().items) it.start += s;
    Seq().duration += s;
    Seq().lastStart += s;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> cb) {
    if (core_) Seq().InsertCallback(Seq().duration, std::move(cb));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> cb) {
    if (core_) Seq().InsertCallback(std::max(0.f, at), std::move(cb));
    return *this;
}

Tween Custom(float duration, std::function<void()> capture, std::function<void(float)> apply) {
    auto core = std::make_shared<detail::FunctionTweenCore>();
    core->duration = duration;
    core->capture = std::move(capture);
    core->apply = std::move(apply);
    detail::TweenService::Current().Add(core);
    return Tween(core);
}

Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto core = std::make_shared<detail::FunctionTweenCore>();
    core->duration = 0;
    core->delay = std::max(0.f, delay);
    core->unscaled = ignoreTimeScale;
    // The function takes the completion slot, so OnComplete on the returned tween replaces it.
    // Even a zero delay waits for a tick.
    core->onComplete = std::move(fn);
    detail::TweenService::Current().Add(core);
    return Tween(core);
}

size_t PlayingCount() { return detail::TweenService::Current().PlayingCount(); }
void KillAll(bool complete) { detail::TweenService::Current().KillAll(complete); }

}  // namespace engine::tween
