#pragma once
// Told on the message broker when a beaten quest enemy drops its coins and experience.
#include "engine/math/Vec.h"

namespace Pellmora::World {

struct QuestItemDropSignal {
    engine::Vec3 ParticlePos;  // where the items drop, in the world
};

}  // namespace Pellmora::World
