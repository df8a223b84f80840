/*
 * Gives event targets a timed exit. StayThenVanish waits and destroys the target through a guard,
 * so a finished wait and a cancelled one end alike; a pickup's Play just starts it.
 */
#include "world/quest/QuestEventTarget.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/task/Awaitables.h"

namespace Pellmora::World {

engine::task::Task<void> QuestEventTarget::StayThenVanish(float seconds, engine::task::CancellationToken token) {
    // Whatever ends the wait, the target must not stay behind on the road.
    struct VanishOnExit {
        // A handle, since the object may already be gone when the guard runs.
        engine::Handle<engine::Object> target;
        ~VanishOnExit() {
            if (engine::Object* o = target.Get()) engine::Destroy(o);
        }
    } vanish{GetObject().GetHandle()};
    auto wait = engine::task::Delay(seconds, token);
    co_await wait;
}

void QuestEventTargetPickup::Play(engine::task::CancellationToken token) {
    auto linked = engine::task::CancellationTokenSource::CreateLinkedTokenSource(
        {token, engine::task::GetCancellationTokenOnDestroy(*this)});
    StayThenVanish(StaySeconds, linked.Token()).Forget();
}

}  // namespace Pellmora::World
