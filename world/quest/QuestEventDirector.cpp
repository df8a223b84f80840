/*
 * Stages a quest event from templates. Init must run first, because it lays the background that
 * Play scrolls and stores the zone and stage that LoadTarget hands to an enemy. Play then runs the
 * party, scrolls the target in, and starts the hero's strike and the target's own play without
 * waiting for either.
 */
#include "world/quest/QuestEventDirector.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "world/quest/QuestEventTarget_Enemy.h"
#include "world/quest/QuestTemplates.h"

namespace Pellmora::World {

std::string ZoneBGPath(int32_t zone) { return fmt::format("ZoneBG/ZoneBG_{:03d}", zone); }

std::string QuestEventTargetPath(QuestEventType type) {
    switch (type) {
        case QuestEventType::Enemy: return "QuestEventTarget/Enemy";
        case QuestEventType::Treasure: return "QuestEventTarget/Treasure";
        case QuestEventType::Food: return "QuestEventTarget/Food";
    }
    // Reached only by a value outside the named types; LoadTarget takes the empty path as having
    // no target.
    return {};
}

void QuestEventDirector::Init(int32_t zone, int32_t stage) {
    _zone = zone;
    _stage = stage;
    if (ZoneBG* old = _zoneBg.Get()) engine::Destroy(&old->GetObject());
    // Cleared before loading, so a zone without a background leaves none behind and Play skips the
    // scroll.
    _zoneBg = {};
    auto bg = QuestTemplates::Load(ZoneBGPath(zone));
    if (!bg) {
        engine::log::Errorf("Quest zone {} has no background", zone);
        return;
    }
    engine::Object* copy = bg->Instantiate(&GetObject());
    if (auto* zoneBg = copy->GetComponent<ZoneBG>()) _zoneBg = engine::Handle<ZoneBG>(zoneBg);
}

engine::Object* QuestEventDirector::LoadTarget(QuestEventType type) {
    const std::string path = QuestEventTargetPath(type);
    auto t = path.empty() ? nullptr : QuestTemplates::Load(path);
    if (!t) {
        engine::log::Errorf("Quest event {} has no target to show", static_cast<int>(type));
        return nullptr;
    }
    engine::Object* target = t->Instantiate();
    if (type == QuestEventType::Enemy)
        if (auto* enemy = target->GetComponent<QuestEventTarget_Enemy>()) enemy->Init(_zone, _stage);
    return target;
}

engine::task::Task<void> QuestEventDirector::Play(QuestEventType type, std::vector<RewardData>,
                                                  engine::task::CancellationToken token) {
    if (QuestHero* hero = _hero.Get()) hero->Run();
    engine::Object* target = LoadTarget(type);
    // Held as a handle because the target may be destroyed while the scroll is awaited.
    engine::Handle<engine::Object> targetHandle = target ? target->GetHandle() : engine::Handle<engine::Object>();
    // A target whose scroll was cut short never plays, so it must not stay standing on the road.
    struct TakeAwayUnplayed {
        engine::Handle<engine::Object>* target;
        ~TakeAwayUnplayed() {
            if (engine::Object* o = target ? target->Get() : nullptr) engine::Destroy(o);
        }
    } takeAway{&targetHandle};
    if (ZoneBG* bg = _zoneBg.Get()) {
        auto move = bg->Move(target, token);
        co_await move;
    }
    // Checked while the guard is still armed, so a scroll that returns normally after a cancel
    // still has its target removed.
    token.ThrowIfCancellationRequested();
    // Disarms the guard: from here the target's own Play sees to its removal.
    takeAway.target = nullptr;
    if (QuestHero* hero = _hero.Get()) hero->Play(type);
    if (engine::Object* o = targetHandle.Get())
        if (auto* played = o->GetComponent<QuestEventTarget>()) played->Play(token);
}

}  // namespace Pellmora::World
