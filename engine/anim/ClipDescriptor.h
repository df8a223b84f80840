#pragma once
// Clip descriptors: the animation data of one model kind, a JSON file under resources/Anim/
// ("Anim/Hero" is resources/Anim/Hero.json). A descriptor names the controller's parameters,
// its states (one clip each: length, loop, authored events) and the transitions between them.
// The file format, every key optional unless marked:
//
// {
//   "name": "Minion",
//   "defaultState": "Idle",                         // first state when absent
//   "parameters": [
//     {"name": "MoveAmount", "type": "float", "default": 0},   // type: float | int | bool | trigger
//     {"name": "AttackTrigger", "type": "trigger"}
//   ],
//   "states": [                                      // required, at least one
//     {"name": "Idle",                               // required, unique
//      "clip": "Idle",                               // the clip's name; the state's name when absent
//      "length": 1.0,                                // seconds, > 0 (1 when absent or not positive)
//      "loop": true, "speed": 1.0,
//      "events": [{"time": 0.3, "function": "OnEvent", "int": 0, "float": 0, "string": ""}],
//      "transitions": [
//        {"to": "Run", "duration": 0.1,              // "to" required; duration in seconds
//         "hasExitTime": false, "exitTime": 0.9,    // exit time in normalised time of the state
//         "conditions": [{"parameter": "MoveAmount", "mode": "greater", "threshold": 0.1}]}
//      ]}
//   ],
//   "anyState": [ /* transitions taken from whatever state is current, checked first */
//     {"to": "Die", "duration": 0.05, "canTransitionToSelf": false,
//      "conditions": [{"parameter": "DieTrigger", "mode": "if"}]}
//   ]
// }
//
// Condition modes: "if" (bool true or trigger set), "ifNot", "greater", "less", "equals",
// "notEqual" (the last four against "threshold"). A transition whose conditions all hold (and,
// with an exit time, once the state has reached it) is taken; triggers it used are consumed.
// A transition without conditions needs an exit time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationEventDesc {
    float time = 0;  // seconds from the clip's start
    std::string functionName = "OnEvent";
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameterDesc {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // for bools, non-zero is true
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct TransitionDesc {
    std::string to;
    float duration = 0;  // seconds
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    bool canTransitionToSelf = false;
    std::vector<TransitionCondition> conditions;
};

struct ClipDesc {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEventDesc> events;  // sorted by time
};

struct AnimatorStateDesc {
    std::string name;
    ClipDesc clip;
    float speed = 1;
    std::vector<TransitionDesc> transitions;
};

struct ClipDescriptor {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorParameterDesc> parameters;
    std::vector<AnimatorStateDesc> states;
    std::vector<TransitionDesc> anyState;

    // Reads a descriptor from JSON text; on failure returns none and writes why into error.
    static std::optional<ClipDescriptor> Parse(std::string_view json, std::string* error = nullptr);
};

}  // namespace engine
