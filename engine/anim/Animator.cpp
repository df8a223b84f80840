/*
 * Runs a state machine of clips described by a shared controller. The game sets parameters by name
 * hash; each Update tests transitions against them, moves the current track and, during a blend,
 * the next one, and gathers the clip events passed on the way. Events go out only after the tracks
 * are settled, so a handler may start another state. StartTransition is the common way into a new
 * state for both cross-fades and automatic transitions, while Play sets the track directly.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Object.h"

namespace engine {

using anim_detail::AnimSystem;

namespace {
// The parameter at a transition condition's place in the descriptor's list (null: none); the
// animator keeps its parameters in that order.
template <class Params>
auto* ParamAt(Params& params, int32_t index) {
    return index >= 0 && size_t(index) < params.size() ? &params[size_t(index)] : nullptr;
}
}  // namespace

Animator::Animator(const Animator& o)
    : Clonable<Animator>(o), speed(o.speed), updateMode(o.updateMode), fireEvents(o.fireEvents) {
    // A copy shares the controller but not the progress: Rebind gives it default parameters and
    // the default state.
    SetController(o.controller_);
}

void Animator::OnEnable() {
    // The update mode is read on each step, so a change takes effect at the next one. The entry
    // stays registered while the component is disabled, and the system skips it then.
    AnimSystem::Get().Add(anim_detail::Kind::Animator, this, [this](float scaled, float unscaled) {
        Update(updateMode == UpdateMode::UnscaledTime ? unscaled : scaled);
    });
}

void Animator::OnDestroy() { AnimSystem::Get().Remove(this); }

void Animator::SetController(AnimatorControllerRef controller) {
    controller_ = std::move(controller);
    Rebind();
}

void Animator::Rebind() {
    params_.clear();
    current_ = next_ = Track{};
    transitioning_ = false;
    if (!controller_) return;
    // The order must match the descriptor's list because transition conditions find their
    // parameters by index. Triggers start unset whatever their default value says.
    for (const auto& p : controller_->Descriptor().parameters)
        params_.push_back({StringToHash(p.name), p.type, p.type == AnimatorParameterType::Trigger ? 0.f : p.defaultValue});
    current_.state = controller_->DefaultStateIndex();
    // A fresh track also fires events lying exactly at its starting time, such as one at 0.
    current_.fresh = true;
}

std::vector<const ClipDesc*> Animator::AnimationClips() const {
    return controller_ ? controller_->AnimationClips() : std::vector<const ClipDesc*>{};
}

// A linear search by name hash. The typed setters ignore an unknown hash or a parameter of another
// type, and the getters answer 0 or false.
Animator::Param* Animator::FindParam(int32_t hash) {
    for (auto& p : params_)
        if (p.hash == hash) return &p;
    return nullptr;
}
const Animator::Param* Animator::FindParam(int32_t hash) const {
    for (auto& p : params_)
        if (p.hash == hash) return &p;
    return nullptr;
}

void Animator::SetFloat(int32_t id, float v) {
    // Clearing the velocity makes a later damped call start from rest.
    if (auto* p = FindParam(id); p && p->type == AnimatorParameterType::Float) { p->value = v; p->velocity = 0; }
}

void Animator::SetFloat(int32_t id, float target, float dampTime, float dt) {
    auto* p = FindParam(id);
    if (!p || p->type != AnimatorParameterType::Float) return;
    // No damping time means jump to the target; no elapsed time with damping leaves value and
    // velocity alone.
    if (dampTime <= 0 || dt <= 0) {
        if (dampTime <= 0) { p->value = target; p->velocity = 0; }
        return;
    }
    // Critically damped spring: reaches the target smoothly in about dampTime.
    float omega = 2.f / dampTime;
    float x = omega * dt;
    // Approximates exp(-x), the decay over this step. From 0 at rest towards 1 with dampTime 0.2
    // and dt 0.02, omega is 10, x is 0.2 and e about 0.819; the value becomes about 0.017 and the
    // velocity about 1.64.
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = p->value - target;
    float temp = (p->velocity + omega * change) * dt;
    p->velocity = (p->velocity - omega * temp) * e;
    p->value = target + (change + temp) * e;
}

float Animator::GetFloat(int32_t id) const {
    auto* p = FindParam(id);
    return p && p->type == AnimatorParameterType::Float ? p->value : 0.f;
}
void Animator::SetInteger(int32_t id, int v) {
    if (auto* p = FindParam(id); p && p->type == AnimatorParameterType::Int) p->value = float(v);
}
int Animator::GetInteger(int32_t id) const {
    auto* p = FindParam(id);
    return p && p->type == AnimatorParameterType::Int ? int(p->value) : 0;
}
void Animator::SetBool(int32_t id, bool v) {
    if (auto* p = FindParam(id); p && p->type == AnimatorParameterType::Bool) p->value = v ? 1.f : 0.f;
}
bool Animator::GetBool(int32_t id) const {
    auto* p = FindParam(id);
    // A trigger reads as true until a transition that tests it is taken or ResetTrigger clears it.
    return p && (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) && p->value != 0;
}
void Animator::SetTrigger(int32_t id) {
    if (auto* p = FindParam(id); p && p->type == AnimatorParameterType::Trigger) p->value = 1;
}
void Animator::ResetTrigger(int32_t id) {
    if (auto* p = FindParam(id); p && p->type == AnimatorParameterType::Trigger) p->value = 0;
}
bool Animator::HasParameter(std::string_view name) const { return FindParam(StringToHash(name)) != nullptr; }

double Animator::LengthOf(int state) const {
    // The fallback of one second lets callers multiply and divide by the length without a state.
    return controller_ && state >= 0 ? double(controller_->State(state).clip.length) : 1.0;
}

void Animator::Play(int32_t hash, int layer, float normalizedTime) {
    if (!controller_ || layer > 0) return;
    int s = controller_->FindStateByHash(hash);
    if (s < 0) return;
    // Asking for the state already playing, with no time given, lets it run on. During a blend the
    // same call drops the blend and starts the state from 0.
    bool same = !transitioning_ && current_.state == s;
    transitioning_ = false;
    next_ = Track{};
    if (same && normalizedTime == kNoTime) return;
    current_.state = s;
    // The time is a fraction of the clip: 0.5 in a clip of 2 seconds starts at 1 second.
    current_.time = (normalizedTime == kNoTime ? 0.0 : double(normalizedTime)) * LengthOf(s);
    current_.fresh = true;
}

void Animator::CrossFade(int32_t hash, float normalizedDuration, int layer, float offset) {
    if (!controller_ || layer > 0) return;
    int s = controller_->FindStateByHash(hash);
    if (s < 0) return;
    // The duration is a fraction of the target state's length, not of the current one: 0.25 into a
    // clip of 2 seconds blends for half a second.
    CrossFadeInFixedTime(hash, float(std::max(0.f, normalizedDuration) * LengthOf(s)), layer, offset);
}

void Animator::CrossFadeInFixedTime(int32_t hash, float seconds, int layer, float offset) {
    if (!controller_ || layer > 0) return;
    int s = controller_->FindStateByHash(hash);
    if (s < 0) return;
    if (transitioning_ && next_.state == s) return;  // already on its way there
    double off = offset == kNoTime ? 0.0 : double(offset) * LengthOf(s);
    StartTransition(s, std::max(0.f, seconds), off);
}

void Animator::StartTransition(int to, double seconds, double offsetSeconds) {
    // Without a duration there is nothing to blend, so the target replaces the current track at
    // once and a running blend is dropped.
    if (seconds <= 0) {
        transitioning_ = false;
        current_ = Track{to, offsetSeconds, true};
        next_ = Track{};
        return;
    }
    if (transitioning_) current_ = next_;  // an interrupted blend continues from where it got to
    next_ = Track{to, offsetSeconds, true};
    transitioning_ = true;
    transitionDuration_ = seconds;
    transitionElapsed_ = 0;
}

AnimatorStateInfo Animator::Info(const Track& t) const {
    AnimatorStateInfo i;
    if (!controller_ || t.state < 0) return i;
    const auto& s = controller_->State(t.state);
    i.shortNameHash = controller_->StateHash(t.state);
    i.fullPathHash = controller_->StateFullPathHash(t.state);
    i.name = s.name;
    i.length = s.clip.length;
    i.loop = s.clip.loop;
    i.speed = s.speed;
    // Not wrapped for loops: 2.5 means halfway through the third pass.
    i.normalizedTime = float(t.time / LengthOf(t.state));
    return i;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return layer == 0 ? Info(current_) : AnimatorStateInfo{};
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return layer == 0 && transitioning_ ? Info(next_) : AnimatorStateInfo{};
}
bool Animator::IsInTransition(int layer) const { return layer == 0 && transitioning_; }
float Animator::TransitionProgress() const {
    return transitioning_ && transitionDuration_ > 0 ? float(std::min(1.0, transitionElapsed_ / transitionDuration_)) : 0.f;
}

bool Animator::ConditionsHold(const TransitionDesc& t, const std::vector<int32_t>& parameters) const {
    // All conditions must hold, and an empty list holds at once. Entry k of parameters is the
    // resolved index for condition k, so both lists must keep the same order; an index without a
    // parameter fails the transition.
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        const auto& c = t.conditions[k];
        const Param* p = ParamAt(params_, parameters[k]);
        if (!p) return false;
        float v = p->value;
        switch (c.mode) {
            case ConditionMode::If: if (v == 0) return false; break;
            case ConditionMode::IfNot: if (v != 0) return false; break;
            case ConditionMode::Greater: if (!(v > c.threshold)) return false; break;
            case ConditionMode::Less: if (!(v < c.threshold)) return false; break;
            case ConditionMode::Equals: if (v != c.threshold) return false; break;
            case ConditionMode::NotEqual: if (v == c.threshold) return false; break;
        }
    }
    return true;
}

void Animator::ConsumeTriggers(const TransitionDesc& t, const std::vector<int32_t>& parameters) {
    // Clears only the triggers that the taken transition tested; others stay set for a later one.
    for (size_t k = 0; k < t.conditions.size(); ++k)
        if (Param* p = ParamAt(params_, parameters[k]); p && p->type == AnimatorParameterType::Trigger) p->value = 0;
}

bool Animator::TryTransitions(bool exitTimeOnly, double prevN, double nowN) {
    const auto& any = controller_->Descriptor().anyState;
    const auto& own = controller_->State(current_.state).transitions;
    const auto& anyResolved = controller_->AnyStateTransitions();
    const auto& ownResolved = controller_->StateTransitions(current_.state);
    bool loop = controller_->State(current_.state).clip.loop;
    auto exitReached = [&](const TransitionDesc& t) {
        if (!t.hasExitTime) return true;
        if (!exitTimeOnly) return false;
        double e = t.exitTime;
        // Without a loop the point counts as reached from then on, so a condition that comes true
        // later can still fire. A looping state must cross it in this very step: with exit time
        // 0.75, moving from 1.7 to 1.8 lifts the floor from 0 to 1.
        if (!loop || e >= 1) return nowN >= e && (prevN < e || !loop);
        // Looping: the exit point comes round once per loop.
        return std::floor(nowN - e) > std::floor(prevN - e) || (prevN < e && nowN >= e);
    };
    // Only the transitions of this kind (exit time or not) that lead to a state, in list order.
    auto tryList = [&](const std::vector<TransitionDesc>& list, const AnimatorController::ResolvedList& resolved,
                       bool isAny) {
        for (uint32_t i : exitTimeOnly ? resolved.onExitTime : resolved.anyTime) {
            const auto& t = list[i];
            const auto& r = resolved.transitions[i];
            // Without this, an any-state condition that stays true would restart its own target
            // over and over.
            if (isAny && r.to == current_.state && !t.canTransitionToSelf) continue;
            if (!ConditionsHold(t, r.parameters) || !exitReached(t)) continue;
            // Only after both tests have passed, so a trigger is not used up by a transition still
            // waiting for its exit time.
            ConsumeTriggers(t, r.parameters);
            StartTransition(r.to, t.duration, 0);
            return true;
        }
        return false;
    };
    // Any-state transitions take precedence, and at most one transition starts per call.
    return tryList(any, anyResolved, true) || tryList(own, ownResolved, false);
}

void Animator::Advance(Track& t, double d, std::vector<AnimationEvent>& out) {
    if (t.state < 0) return;
    const auto& s = controller_->State(t.state);
    double lo = t.time, hi = t.time + d * s.speed;
    // Events count in the span after lo up to and including hi, so one on the border of two steps
    // fires once. A fresh track includes lo too, having had no earlier step to cover it.
    bool inclusive = t.fresh;
    t.fresh = false;
    t.time = hi;
    // Time has already moved by now; a state running backwards advances but fires nothing.
    if (!fireEvents || s.clip.events.empty() || hi < lo) return;
    double L = s.clip.length;
    long k0 = s.clip.loop ? long(std::floor(lo / L)) : 0;
    long k1 = s.clip.loop ? long(std::floor(hi / L)) : 0;
    // One round per pass of the loop touched by this step. In a looping clip of 1 second, going
    // from 0.9 to 1.3 covers passes 0 and 1, and an event at 0.25 fires at 1.25. Without a loop
    // only pass 0 exists.
    for (long k = std::max(0L, k0); k <= k1; ++k) {
        for (const auto& e : s.clip.events) {
            double p = double(k) * L + e.time;
            if ((p > lo || (inclusive && p >= lo)) && p <= hi) {
                out.push_back({e.functionName, e.intParameter, e.floatParameter, e.stringParameter, e.time, s.name, this});
            }
        }
    }
}

void Animator::Update(float dt) {
    if (!controller_ || current_.state < 0) return;
    double d = double(dt) * double(speed);
    // With zero or negative speed the whole machine stands still, transitions included; the
    // negated test also turns away NaN.
    if (!(d > 0)) return;
    std::vector<AnimationEvent> events;

    // Parameter-driven transitions are checked before time moves, exit times after.
    bool took = !transitioning_ && TryTransitions(false, 0, 0);
    // Taken after the first transition check, because a transition without duration may just have
    // replaced the current state.
    double prevN = current_.time / LengthOf(current_.state);
    Advance(current_, d, events);
    if (transitioning_) {
        Advance(next_, d, events);
        transitionElapsed_ += d;
        if (transitionElapsed_ >= transitionDuration_) {
            current_ = next_;
            // The track has already advanced during the blend, so its starting point must not fire
            // again.
            current_.fresh = false;
            next_ = Track{};
            transitioning_ = false;
        }
    } else if (!took) {
        // Reached only when no blend ran and no transition was taken in this update, so prevN and
        // nowN belong to the same state.
        double nowN = current_.time / LengthOf(current_.state);
        TryTransitions(true, prevN, nowN);
    }

    if (events.empty()) return;
    // A handler may destroy this animator, so the handle is checked before members are touched
    // again after each emit.
    Handle<Animator> self(this);
    for (const auto& e : events) {
        if (!self || IsDestroyRequested()) return;
        onAnimationEvent.Emit(e);
        if (!self) return;
        // Receivers are collected as handles first, since a handler may change the component list;
        // each is checked again just before its call.
        std::vector<Handle<Component>> receivers;
        for (auto& c : GetObject().Components())
            if (dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
        for (auto& h : receivers) {
            Component* c = h.Get();
            if (!c || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
            dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(e);
        }
    }
}

}  // namespace engine
