#include "engine/anim/AnimSystem.h"

#include <algorithm>

namespace engine::anim_detail {

AnimSystem& AnimSystem::Get() {
    Engine& e = Engine::Current();
    auto& s = e.GetService<AnimSystem>();
    if (!s.registered) {
        s.registered = true;
        // Before the tweens (order 0) so that a tween started by an animation event runs this frame.
        e.AddPhaseHandler(Phase::Animate, [&s, &e] { s.StepAll(e.Time().deltaTime, e.Time().unscaledDeltaTime); }, -100);
    }
    return s;
}

void AnimSystem::Add(Kind kind, Component* c, std::function<void(float, float)> step) {
    if (!known.insert(c).second) return;
    auto& into = stepping_ >= 0 ? added_[int(kind)] : lists[int(kind)];
    into.push_back({Handle<Component>(c), std::move(step)});
}

void AnimSystem::Remove(const Component* c) {
    if (!known.erase(c)) return;
    auto gone = [c](const Entry& e) {
        Component* x = e.component.Get();
        return x == c || !x;
    };
    for (auto& l : added_) l.erase(std::remove_if(l.begin(), l.end(), gone), l.end());
    if (stepping_ >= 0) {
        // An entry may be running right now: clear it, drop it once the step is over.
        for (auto& l : lists)
            for (auto& e : l)
                if (e.component.IsSet() && gone(e)) e.component.Reset();
        cleared_ = true;
        return;
    }
    for (auto& l : lists) l.erase(std::remove_if(l.begin(), l.end(), gone), l.end());
}

void AnimSystem::Join(int kind) {
    auto& from = added_[kind];
    if (from.empty()) return;
    auto& to = lists[kind];
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

void AnimSystem::DropCleared() {
    for (auto& l : lists)
        l.erase(std::remove_if(l.begin(), l.end(), [](const Entry& e) { return !e.component.IsSet(); }), l.end());
}

void AnimSystem::StepAll(float scaled, float unscaled) {
    if (stepping_ >= 0) return;
    for (int k = 0; k < Kinds; ++k) {
        // Members enabled while an earlier list was stepped are stepped in this frame, like the
        // members of their list that were already there; those of this list wait for the next.
        Join(k);
        stepping_ = k;
        for (auto& e : lists[k]) {
            Component* c = e.component.Get();
            if (!c || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
            e.step(scaled, unscaled);
        }
        stepping_ = -1;
    }
    for (int k = 0; k < Kinds; ++k) Join(k);
    if (cleared_) {
        cleared_ = false;
        DropCleared();
    }
}

}  // namespace engine::anim_detail
