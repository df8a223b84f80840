#include "world/quest/ZoneBG.h"

#include <algorithm>

#include "engine/math/Quat.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Shortcuts.h"

namespace Pellmora::World {

void ZoneBG::PlaceTarget(engine::Object* target, engine::Object* on) {
    if (!target) return;
    target->SetParent(on, false);
    auto& t = target->GetTransform();
    t.SetLocalPosition(TargetLocalPosition);
    t.SetLocalRotation(engine::Quat::Euler(0, TargetYaw, 0));
    t.SetLocalScale({1, 1, 1});
}

engine::task::Task<void> ZoneBG::Move(engine::Object* target, engine::task::CancellationToken token) {
    // Segments that are gone (a broken template) are left out rather than moved.
    std::vector<engine::Object*> stages;
    for (const auto& h : _stages)
        if (engine::Object* o = h.Get()) stages.push_back(o);
    if (stages.size() < 2) {
        PlaceTarget(target, stages.empty() ? &GetObject() : stages.front());
        co_return;
    }
    PlaceTarget(target, stages[1]);

    // Normally the next segment is a whole segment away; after a cancelled scroll it is nearer,
    // and the road moves only the rest of the way, at the same speed.
    const float distance = std::max(stages[1]->GetTransform().LocalPosition().z, 0.f);
    const float duration = MoveDuration * distance / MoveDistance;
    std::vector<engine::task::Task<void>> moves;
    for (engine::Object* stage : stages) {
        auto& t = stage->GetTransform();
        auto tween = engine::tween::LocalMoveZ(t, t.LocalPosition().z - distance, duration);
        tween.SetEase(engine::tween::Ease::Linear).SetLink(GetObject());
        moves.push_back(tween.ToTask(token));
    }
    auto all = engine::task::WhenAll(std::move(moves));
    co_await all;

    // The segment that went by goes to the far end; every segment is put back on its place.
    std::rotate(_stages.begin(), _stages.begin() + 1, _stages.end());
    int index = 0;
    for (const auto& h : _stages) {
        engine::Object* stage = h.Get();
        if (!stage) continue;
        engine::Vec3 p = stage->GetTransform().LocalPosition();
        p.z = MoveDistance * float(index++);
        stage->GetTransform().SetLocalPosition(p);
    }
}

}  // namespace Pellmora::World
