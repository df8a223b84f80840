#pragma once
// A zone's background in the quest mode: segments of scenery laid one after another along +z.
// Each event scrolls the next segment, with the event's target standing on it, up to the
// party, then moves the segment that went by to the far end, so the road never runs out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/task/Task.h"

namespace Pellmora::World {

class ZoneBG : public engine::Component {
public:
    // How far one event scrolls, in world units, and in how many seconds.
    static constexpr float MoveDistance = 60;
    static constexpr float MoveDuration = 4.5f;
    // Where the target stands in the segment it arrives on: 8 ahead, facing the party.
    static constexpr engine::Vec3 TargetLocalPosition{0, 0, 8};
    static constexpr float TargetYaw = 180;

    // The segments in order along +z (from the template).
    std::vector<engine::Handle<engine::Object>> _stages;

    // Puts the target on the next segment and scrolls it up to the party. With a single segment
    // the target stands on it at once, without a scroll. Cancelling stops the scroll where it
    // is; the next scroll makes up the rest, so the road never jumps.
    engine::task::Task<void> Move(engine::Object* target, engine::task::CancellationToken token);

private:
    static void PlaceTarget(engine::Object* target, engine::Object* on);
};

}  // namespace Pellmora::World
