/*
 * Reads a controller's JSON text into a ClipDescriptor, or reports the first problem found. Small
 * typed readers fetch one key each, give a default when it is missing or null, and throw Fail when
 * it has the wrong type. Parse builds parameters, then states with their events and transitions,
 * then the any-state transitions, and checks state names across the whole document last. No
 * exception for bad input leaves Parse: it becomes an empty optional and an error text.
 */
#include "engine/anim/ClipDescriptor.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using json = nlohmann::json;

// Carries a message from any depth of the reading code up to Parse. It does not derive from
// std::exception, so it needs its own catch clause.
struct Fail {
    std::string what;
};

// An empty text that is present is returned as it is, not replaced by def; callers that require a
// name check for empty themselves.
std::string Str(const json& j, const char* key, std::string def = {}) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    if (!it->is_string()) throw Fail{std::string("\"") + key + "\" is not a text"};
    return it->get<std::string>();
}

float Num(const json& j, const char* key, float def) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    if (!it->is_number()) throw Fail{std::string("\"") + key + "\" is not a number"};
    return it->get<float>();
}

bool Bool(const json& j, const char* key, bool def) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    if (!it->is_boolean()) throw Fail{std::string("\"") + key + "\" is not true or false"};
    return it->get<bool>();
}

// The pointer refers into j and is valid only while that document lives. A null result means the
// key is missing or null, which differs from an empty list.
const json* Array(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    if (!it->is_array()) throw Fail{std::string("\"") + key + "\" is not a list"};
    return &*it;
}

ConditionMode Mode(const std::string& m) {
    if (m == "if") return ConditionMode::If;
    if (m == "ifNot") return ConditionMode::IfNot;
    if (m == "greater") return ConditionMode::Greater;
    if (m == "less") return ConditionMode::Less;
    if (m == "equals") return ConditionMode::Equals;
    if (m == "notEqual") return ConditionMode::NotEqual;
    throw Fail{"unknown condition mode \"" + m + "\""};
}

// Shared by the states and the any-state list; a null list gives no transitions. Target names are
// only checked for being present here, because the states may not all be read yet.
std::vector<TransitionDesc> Transitions(const json* list) {
    std::vector<TransitionDesc> out;
    if (!list) return out;
    for (const auto& t : *list) {
        if (!t.is_object()) throw Fail{"a transition is not an object"};
        TransitionDesc d;
        d.to = Str(t, "to");
        if (d.to.empty()) throw Fail{"a transition has no \"to\""};
        // A negative duration is read as 0, an immediate switch.
        d.duration = std::max(0.f, Num(t, "duration", 0));
        d.hasExitTime = Bool(t, "hasExitTime", false);
        d.exitTime = Num(t, "exitTime", 1);
        d.canTransitionToSelf = Bool(t, "canTransitionToSelf", false);
        if (const json* conds = Array(t, "conditions")) {
            for (const auto& c : *conds) {
                if (!c.is_object()) throw Fail{"a condition is not an object"};
                TransitionCondition tc;
                tc.parameter = Str(c, "parameter");
                if (tc.parameter.empty()) throw Fail{"a condition names no parameter"};
                tc.mode = Mode(Str(c, "mode", "if"));
                tc.threshold = Num(c, "threshold", 0);
                d.conditions.push_back(std::move(tc));
            }
        }
        // With neither, nothing would say when the transition may start, so the whole descriptor
        // is refused.
        if (d.conditions.empty() && !d.hasExitTime)
            throw Fail{"the transition to \"" + d.to + "\" has neither conditions nor an exit time"};
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace

// Fills error only on failure and accepts null for it. One bad entry rejects the whole descriptor,
// so a caller never gets a partly read one.
std::optional<ClipDescriptor> ClipDescriptor::Parse(std::string_view text, std::string* error) {
    try {
        json j = json::parse(text.begin(), text.end());
        if (!j.is_object()) throw Fail{"the descriptor is not an object"};
        ClipDescriptor d;
        d.name = Str(j, "name");
        d.defaultState = Str(j, "defaultState");
        if (const json* params = Array(j, "parameters")) {
            std::set<std::string> seen;
            for (const auto& p : *params) {
                if (!p.is_object()) throw Fail{"a parameter is not an object"};
                AnimatorParameterDesc pd;
                pd.name = Str(p, "name");
                if (pd.name.empty()) throw Fail{"a parameter has no name"};
                // insert reports false for a name already in the set. Names are compared exactly,
                // so "Run" and "run" are two parameters.
                if (!seen.insert(pd.name).second) throw Fail{"parameter \"" + pd.name + "\" is listed twice"};
                std::string type = Str(p, "type", "float");
                if (type == "float") pd.type = AnimatorParameterType::Float;
                else if (type == "int") pd.type = AnimatorParameterType::Int;
                else if (type == "bool") pd.type = AnimatorParameterType::Bool;
                else if (type == "trigger") pd.type = AnimatorParameterType::Trigger;
                else throw Fail{"parameter \"" + pd.name + "\" has unknown type \"" + type + "\""};
                // Every default is stored as a float: true becomes 1 and false 0. Booleans are
                // handled before Num, which would throw on them, and are accepted for any
                // parameter type.
                if (auto it = p.find("default"); it != p.end() && it->is_boolean()) pd.defaultValue = it->get<bool>() ? 1.f : 0.f;
                else pd.defaultValue = Num(p, "default", 0);
                d.parameters.push_back(std::move(pd));
            }
        }
        const json* states = Array(j, "states");
        if (!states || states->empty()) throw Fail{"the descriptor has no states"};
        std::set<std::string> names;
        for (const auto& s : *states) {
            if (!s.is_object()) throw Fail{"a state is not an object"};
            AnimatorStateDesc sd;
            sd.name = Str(s, "name");
            if (sd.name.empty()) throw Fail{"a state has no name"};
            if (!names.insert(sd.name).second) throw Fail{"state \"" + sd.name + "\" is listed twice"};
            sd.clip.name = Str(s, "clip", sd.name);
            float length = Num(s, "length", 1);
            // Zero and negative lengths become one second, so a clip's length is above zero. This
            // must come before the events, whose times are clamped to it.
            sd.clip.length = length > 0 ? length : 1.f;
            sd.clip.loop = Bool(s, "loop", false);
            sd.speed = Num(s, "speed", 1);
            if (const json* events = Array(s, "events")) {
                for (const auto& e : *events) {
                    if (!e.is_object()) throw Fail{"an event of \"" + sd.name + "\" is not an object"};
                    AnimationEventDesc ed;
                    // An event at 3 seconds in a clip of 2 seconds is moved to 2, its end, and a
                    // negative time to 0.
                    ed.time = std::clamp(Num(e, "time", 0), 0.f, sd.clip.length);
                    ed.functionName = Str(e, "function", "OnEvent");
                    // Read through Num, so a fraction is cut off towards zero: 2.7 gives 2.
                    ed.intParameter = int(Num(e, "int", 0));
                    ed.floatParameter = Num(e, "float", 0);
                    ed.stringParameter = Str(e, "string");
                    sd.clip.events.push_back(std::move(ed));
                }
                // Events end up in time order whatever the file's order. The sort is stable, so
                // events with the same time keep the order in which they were written.
                std::stable_sort(sd.clip.events.begin(), sd.clip.events.end(),
                                 [](const AnimationEventDesc& a, const AnimationEventDesc& b) { return a.time < b.time; });
            }
            sd.transitions = Transitions(Array(s, "transitions"));
            d.states.push_back(std::move(sd));
        }
        d.anyState = Transitions(Array(j, "anyState"));
        // Checked once all states are in names, so a transition may go to a state listed further
        // down. An empty default state is allowed; the controller then starts with the first
        // state.
        auto known = [&](const std::string& n) { return names.count(n) > 0; };
        if (!d.defaultState.empty() && !known(d.defaultState))
            throw Fail{"default state \"" + d.defaultState + "\" does not exist"};
        for (const auto& s : d.states)
            for (const auto& t : s.transitions)
                if (!known(t.to)) throw Fail{"state \"" + s.name + "\" goes to unknown state \"" + t.to + "\""};
        for (const auto& t : d.anyState)
            if (!known(t.to)) throw Fail{"a transition goes to unknown state \"" + t.to + "\""};
        return d;
    } catch (const Fail& f) {
        if (error) *error = f.what;
    } catch (const std::exception& e) {
        // Malformed JSON ends up here, as the library's parse errors derive from std::exception.
        if (error) *error = e.what();
    }
    return std::nullopt;
}

}  // namespace engine
