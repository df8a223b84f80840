#pragma once
// What the party meets in a quest event: an enemy, a treasure or food. A target plays once it
// has arrived in front of the party and then removes itself, also when its play is cancelled.
#include "engine/core/Component.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"

namespace Pellmora::World {

class QuestEventTarget : public engine::Component {
public:
    // Started without waiting; the target destroys itself when done or cancelled.
    virtual void Play(engine::task::CancellationToken token) = 0;

protected:
    // Waits the seconds of game time, then destroys the target (at once when cancelled).
    engine::task::Task<void> StayThenVanish(float seconds, engine::task::CancellationToken token);
};

// A pickup stays a moment, then goes.
class QuestEventTargetPickup : public QuestEventTarget {
public:
    static constexpr float StaySeconds = 1.0f;
    void Play(engine::task::CancellationToken token) override;
};

class QuestEventTarget_Treasure : public QuestEventTargetPickup {};
class QuestEventTarget_Food : public QuestEventTargetPickup {};

}  // namespace Pellmora::World
