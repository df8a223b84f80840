#pragma once
// The controller an animator runs: states, parameters and transitions built once from a clip
// descriptor and shared (read-only) by every animator that uses it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/ClipDescriptor.h"

namespace engine {

class AnimatorController;
using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

class AnimatorController {
public:
    explicit AnimatorController(ClipDescriptor descriptor);

    const std::string& Name() const { return desc_.name; }
    const ClipDescriptor& Descriptor() const { return desc_; }
    const std::vector<AnimatorStateDesc>& States() const { return desc_.states; }
    // The clips in state order (the order the descriptor lists them).
    std::vector<const ClipDesc*> AnimationClips() const;
    int DefaultStateIndex() const { return defaultState_; }
    // Index of the state with that name or name hash, or -1.
    int FindState(std::string_view name) const;
    int FindStateByHash(int32_t hash) const;
    const AnimatorStateDesc& State(int index) const { return desc_.states[size_t(index)]; }
    int32_t StateHash(int index) const { return stateHashes_[size_t(index)]; }
    // The id of "Base Layer.<state name>".
    int32_t StateFullPathHash(int index) const { return fullPathHashes_[size_t(index)]; }

    // A transition's target state (-1: none by that name) and where its conditions' parameters
    // stand in the descriptor's parameter list (the first of that id; -1: none), in the order
    // of the descriptor's lists; worked out once, not every frame. An animator keeps its
    // parameters in the descriptor's order.
    struct ResolvedTransition {
        int to = -1;
        std::vector<int32_t> parameters;
    };
    // One per transition of a list, and the places in the list of those that lead to a state,
    // in its order, apart by whether they wait for their exit time.
    struct ResolvedList {
        std::vector<ResolvedTransition> transitions;
        std::vector<uint32_t> onExitTime;
        std::vector<uint32_t> anyTime;
    };
    const ResolvedList& AnyStateTransitions() const { return anyResolved_; }
    const ResolvedList& StateTransitions(int index) const { return stateResolved_[size_t(index)]; }

    // The controller of a text resource ("Anim/Hero" reads resources/Anim/Hero.json), read once
    // per process and cached; null (with a log line) when missing or broken.
    static AnimatorControllerRef Load(std::string_view path);
    // Builds one from JSON text; null (with a log line naming `what`) when broken.
    static AnimatorControllerRef FromJson(std::string_view json, std::string_view what = "clip descriptor");
    static void ClearCache();

private:
    ClipDescriptor desc_;
    int defaultState_ = 0;
    std::vector<int32_t> stateHashes_;
    std::vector<int32_t> fullPathHashes_;
    std::unordered_map<int32_t, int> byHash_;
    ResolvedList anyResolved_;
    std::vector<ResolvedList> stateResolved_;
};

// A stable 32-bit id of a state or parameter name, the same in every run.
int32_t StringToHash(std::string_view name);

}  // namespace engine
