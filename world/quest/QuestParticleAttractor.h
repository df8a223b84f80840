#pragma once
// Pulls the particles of a system, once each has lived part of its life, towards a point seen
// from the main camera: dropped coins and experience fly up to a counter on the screen.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/task/Task.h"

namespace Pellmora::World {

class QuestParticleAttractor : public engine::Component {
public:
    // A particle closer than this to its destination has arrived and ends.
    float _destinationRadius = 0.4f;
    // The share of a particle's life it flies freely before it is pulled.
    float _delayRate = 0.3f;
    // How far a pulled particle moves in one frame at most, in world units.
    static constexpr float MaxStep = 1.0f;

    // Every frame until cancelled or the system has nothing left to show.
    engine::task::Task<void> Attract(engine::Handle<engine::ParticleSystem> system, engine::Vec3 attractionPoint,
                                     engine::task::CancellationToken token);

    // Where the particles go: on the line from the camera towards the attraction point, as far
    // from the camera as the system is (or nearer, when something in the way is hit first).
    static engine::Vec3 Destination(engine::Vec3 cameraPosition, engine::Vec3 attractionPoint, engine::Vec3 systemPosition);
    // One frame of pulling.
    void Step(engine::ParticleSystem& system, engine::Vec3 destination) const;
};

}  // namespace Pellmora::World
