#pragma once
// The animator: runs one controller (states from a clip descriptor) on its object. It keeps the
// current state and its time, the parameters, and cross-fades. Animators advance in
// Phase::Animate by the frame's scaled delta time (or the real one with UnscaledTime) times
// their speed; at time scale 0 or speed 0 nothing moves and no event fires. Authored events are
// dispatched in the same phase, once each time the clip's time passes them (once per loop for a
// looping clip), to onAnimationEvent and to every AnimationEventReceiver on the object.
//
// Only layer 0 exists; calls for another layer do nothing and read as "no state".
// Play and CrossFade take effect at once: the state information reads the new state (or the
// transition) right after the call.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/ui/Signal.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
    int32_t shortNameHash = 0;
    int32_t fullPathHash = 0;
    std::string name;
    float length = 0;          // seconds
    float normalizedTime = 0;  // integer part: completed loops; 1 or more: a clip played once to its end
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view n) const { return !name.empty() && StringToHash(n) == shortNameHash; }
    bool IsName(int32_t hash) const { return !name.empty() && hash == shortNameHash; }
};

struct AnimationEvent {
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    float time = 0;         // seconds from the clip's start
    std::string stateName;  // the state whose clip fired it
    Animator* animator = nullptr;
};

// Mix into a component to hear the animation events of the animator on its object.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

class Animator : public Clonable<Animator> {
public:
    enum class UpdateMode { Normal, UnscaledTime };
    static constexpr float kNoTime = -std::numeric_limits<float>::infinity();

    float speed = 1;
    UpdateMode updateMode = UpdateMode::Normal;
    bool fireEvents = true;
    Signal<const AnimationEvent&> onAnimationEvent;

    Animator() = default;
    explicit Animator(AnimatorControllerRef controller) { SetController(std::move(controller)); }
    Animator(const Animator& o);

    // Replaces the controller: parameters take their defaults and the default state starts.
    void SetController(AnimatorControllerRef controller);
    const AnimatorControllerRef& Controller() const { return controller_; }
    // The clips of the controller in order; empty without one.
    std::vector<const ClipDesc*> AnimationClips() const;
    float Speed() const { return speed; }
    void SetSpeed(float s) { speed = s; }

    // Parameters, by name or StringToHash id. Unknown names are ignored (reads give 0/false).
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int32_t id, float value);
    // Moves towards value, smoothed over dampTime seconds, by one step of deltaTime.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(StringToHash(name), value, dampTime, deltaTime);
    }
    void SetFloat(int32_t id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int32_t id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int32_t id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int32_t id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int32_t id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int32_t id) const;
    // A trigger stays set until a transition uses it (or it is reset).
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int32_t id);
    bool HasParameter(std::string_view name) const;

    // Switches to a state at once. With kNoTime, a state that is already current keeps its
    // time; another state starts from 0.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kNoTime) {
        Play(StringToHash(state), layer, normalizedTime);
    }
    void Play(int32_t stateHash, int layer = -1, float normalizedTime = kNoTime);
    // Blends into a state over normalizedDuration of that state's length.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedTimeOffset = kNoTime) {
        CrossFade(StringToHash(state), normalizedDuration, layer, normalizedTimeOffset);
    }
    void CrossFade(int32_t stateHash, float normalizedDuration, int layer = -1, float normalizedTimeOffset = kNoTime);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float normalizedTimeOffset = kNoTime) {
        CrossFadeInFixedTime(StringToHash(state), seconds, layer, normalizedTimeOffset);
    }
    void CrossFadeInFixedTime(int32_t stateHash, float seconds, int layer = -1, float normalizedTimeOffset = kNoTime);

    int LayerCount() const { return 1; }
    // While a transition runs, the current state is the one being left and the next state the
    // one being entered.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // 0..1 progress of the running transition (0 when none): the weight of the next state.
    float TransitionProgress() const;

    // Advances by dt seconds before speed (the engine calls it in Phase::Animate).
    void Update(float dt);
    // Back to the default state at time 0 with default parameters.
    void Rebind();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Param {
        int32_t hash;
        AnimatorParameterType type;
        float value;
        float velocity = 0;  // for damped floats
    };
    struct Track {
        int state = -1;
        double time = 0;  // seconds, unbounded (loops keep counting)
        bool fresh = false;  // just entered: an event at its start time is still to fire
    };

    Param* FindParam(int32_t hash);
    const Param* FindParam(int32_t hash) const;
    AnimatorStateInfo Info(const Track& t) const;
    double LengthOf(int state) const;
    // parameters: the ids of t's conditions' parameters, in order.
    bool ConditionsHold(const TransitionDesc& t, const std::vector<int32_t>& parameters) const;
    void ConsumeTriggers(const TransitionDesc& t, const std::vector<int32_t>& parameters);
    void StartTransition(int to, double seconds, double offsetSeconds);
    void Advance(Track& t, double d, std::vector<AnimationEvent>& out);
    bool TryTransitions(bool exitTimeOnly, double prevNormalized, double nowNormalized);

    AnimatorControllerRef controller_;
    std::vector<Param> params_;
    Track current_, next_;
    bool transitioning_ = false;
    double transitionDuration_ = 0, transitionElapsed_ = 0;
};

}  // namespace engine
