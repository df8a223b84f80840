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
    lists[int(kind)].push_back({Handle<Component>(c), std::move(step)});
}

void AnimSystem::Remove(const Component* c) {
    if (!known.erase(c)) return;
    for (auto& l : lists)
        l.erase(std::remove_if(l.begin(), l.end(), [c](const Entry& e) { return e.component.Get() == c || !e.component.Get(); }),
                l.end());
}

void AnimSystem::StepAll(float scaled, float unscaled) {
    for (auto& list : lists) {
        auto snapshot = list;  // handlers of events may enable or destroy others
        for (auto& e : snapshot) {
            Component* c = e.component.Get();
            if (!c || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
            e.step(scaled, unscaled);
        }
    }
}

}  // namespace engine::anim_detail
