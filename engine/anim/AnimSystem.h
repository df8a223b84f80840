#pragma once
// Internal: the per-engine list of everything that advances in Phase::Animate (animators, clip
// players, particle systems, timeline players), stepped in that order, each list in the order
// its members were first enabled.
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine::anim_detail {

enum class Kind { Animator = 0, Animation = 1, Timeline = 2, Particles = 3 };

struct AnimSystem : Service {
    struct Entry {
        Handle<Component> component;
        std::function<void(float scaled, float unscaled)> step;
    };
    static constexpr int Kinds = 4;
    std::vector<Entry> lists[Kinds];
    std::unordered_set<const Component*> known;
    bool registered = false;
    uint32_t seedCounter = 0;  // for particle systems without a seed of their own

    static AnimSystem& Get();
    void Add(Kind kind, Component* c, std::function<void(float, float)> step);
    void Remove(const Component* c);
    void StepAll(float scaled, float unscaled);

private:
    // Handlers of events may enable or destroy others while a list is stepped. The list being
    // stepped neither grows nor shrinks meanwhile: members enabled then wait here (and join
    // their list before it is stepped, or after it), members that go are cleared and dropped
    // after the step.
    std::vector<Entry> added_[Kinds];
    int stepping_ = -1;  // the list being stepped
    bool cleared_ = false;
    void Join(int kind);
    void DropCleared();
};

}  // namespace engine::anim_detail
