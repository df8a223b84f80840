/*
 * Turns a parsed descriptor into the lookup tables an animator reads, and hands out finished
 * controllers from a process-wide cache. The constructor hashes the state names first, because the
 * default state and the transition targets are then looked up by those hashes. Load passes the
 * text to FromJson, which parses it and wraps the result in a shared pointer to const. One mutex
 * guards the cache map; nothing here changes a controller once it is built.
 */
#include "engine/anim/AnimatorController.h"

#include <map>
#include <mutex>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

int32_t StringToHash(std::string_view name) {
    // FNV-1a: the same id for the same name on every machine and run.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return int32_t(h);
}

AnimatorController::AnimatorController(ClipDescriptor descriptor) : desc_(std::move(descriptor)) {
    for (size_t i = 0; i < desc_.states.size(); ++i) {
        int32_t h = StringToHash(desc_.states[i].name);
        stateHashes_.push_back(h);
        fullPathHashes_.push_back(StringToHash("Base Layer." + desc_.states[i].name));
        // emplace keeps the entry already there, so if two states share a hash the lookup gives
        // the earlier one.
        byHash_.emplace(h, int(i));
    }
    defaultState_ = desc_.defaultState.empty() ? 0 : FindState(desc_.defaultState);
    if (defaultState_ < 0) defaultState_ = 0;
    auto parameterIndex = [this](const std::string& name) {
        const int32_t id = StringToHash(name);
        for (size_t i = 0; i < desc_.parameters.size(); ++i)
            if (StringToHash(desc_.parameters[i].name) == id) return int32_t(i);
        return int32_t(-1);
    };
    // Keeps an entry for every transition, so its indexes match the descriptor's list. If the
    // first of three waits for its exit time, the second names no known state and the third does
    // not wait, onExitTime holds 0 and anyTime holds 2.
    auto resolve = [this, &parameterIndex](const std::vector<TransitionDesc>& list) {
        ResolvedList out;
        for (const auto& t : list) {
            ResolvedTransition r;
            r.to = FindState(t.to);
            for (const auto& c : t.conditions) r.parameters.push_back(parameterIndex(c.parameter));
            if (r.to >= 0) (t.hasExitTime ? out.onExitTime : out.anyTime).push_back(uint32_t(out.transitions.size()));
            out.transitions.push_back(std::move(r));
        }
        return out;
    };
    anyResolved_ = resolve(desc_.anyState);
    for (const auto& s : desc_.states) stateResolved_.push_back(resolve(s.transitions));
}

std::vector<const ClipDesc*> AnimatorController::AnimationClips() const {
    std::vector<const ClipDesc*> out;
    for (const auto& s : desc_.states) out.push_back(&s.clip);
    return out;
}

int AnimatorController::FindState(std::string_view name) const { return FindStateByHash(StringToHash(name)); }

int AnimatorController::FindStateByHash(int32_t hash) const {
    auto it = byHash_.find(hash);
    return it == byHash_.end() ? -1 : it->second;
}

AnimatorControllerRef AnimatorController::FromJson(std::string_view json, std::string_view what) {
    std::string error;
    auto desc = ClipDescriptor::Parse(json, &error);
    if (!desc) {
        log::Errorf("Clip descriptor \"{}\" is broken: {}", what, error);
        return nullptr;
    }
    return std::make_shared<const AnimatorController>(std::move(*desc));
}

namespace {
std::mutex g_cacheMutex;
std::map<std::string, AnimatorControllerRef, std::less<>> g_cache;
}  // namespace

AnimatorControllerRef AnimatorController::Load(std::string_view path) {
    std::string key = resources::Root().string() + "|" + std::string(path);
    {
        std::lock_guard lock(g_cacheMutex);
        if (auto it = g_cache.find(key); it != g_cache.end()) return it->second;
    }
    // The lock is not held while the file is read and parsed, so two threads may both load one
    // path; emplace then keeps the first entry.
    AnimatorControllerRef result;
    if (auto text = resources::LoadText(path)) result = FromJson(*text, path);
    std::lock_guard lock(g_cacheMutex);
    // A missing or broken file is remembered too: one log line per process is enough.
    g_cache.emplace(key, result);
    return result;
}

// Controllers still held by a reference outlive this; the next Load of a path reads its file
// again.
void AnimatorController::ClearCache() {
    std::lock_guard lock(g_cacheMutex);
    g_cache.clear();
}

}  // namespace engine
