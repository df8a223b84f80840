/*
 * Moves particles by hand, on top of their own flight. Attract works out one world point from the
 * camera, the attraction point and the system's distance, then calls Step once a frame to pull the
 * particles there. The point is fixed at the start, so a camera or system that moves later is not
 * followed.
 */
#include "world/quest/QuestParticleAttractor.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/task/Awaitables.h"

namespace Pellmora::World {

engine::Vec3 QuestParticleAttractor::Destination(engine::Vec3 o, engine::Vec3 attractionPoint, engine::Vec3 systemPosition) {
    const engine::Vec3 toPoint = attractionPoint - o;
    const float length = toPoint.Length();
    // With the camera on the attraction point there is no direction, and the division below would
    // be by zero.
    if (length <= 0) return attractionPoint;
    const engine::Vec3 direction = toPoint / length;
    float distance = (systemPosition - o).Length();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(o, direction, hit, distance)) distance = std::min(distance, hit.distance);
    return o + direction * distance;
}

void QuestParticleAttractor::Step(engine::ParticleSystem& system, engine::Vec3 destination) const {
    auto& particles = system.MutableParticles();
    for (auto& p : particles) {
        if (p.remainingLifetime <= 0) continue;
        const engine::Vec3 position = system.WorldPosition(p);
        if ((destination - position).Length() < _destinationRadius) {
            // Using up its life ends the particle, and the check above skips it from then on.
            p.remainingLifetime = 0;
            continue;
        }
        const float life = p.startLifetime;
        const float free = life * _delayRate;
        // The seconds of pull so far. With a life of 2 s and a delay rate of 0.3 the first 0.6 s
        // are free; with 0.7 s left, a is 0.7 of the 1.4 s pull time, so k is 0.5 and the aim lies
        // halfway. From 10 units away that is 5 units, cut to MaxStep.
        const float a = life - p.remainingLifetime - free;
        if (a <= 0) continue;
        const float pullTime = life - free;
        const float k = pullTime > 0 ? std::clamp(a / pullTime, 0.f, 1.f) : 1.f;
        const engine::Vec3 aim = position + (destination - position) * k;
        const engine::Vec3 toAim = aim - position;
        const float step = toAim.Length();
        const engine::Vec3 moved = step <= MaxStep || step <= 0 ? aim : position + toAim * (MaxStep / step);
        system.SetWorldPosition(p, moved);
        // Takes away half the particle's own speed in each pulled frame, so its flight soon stops
        // working against the pull.
        p.velocity = p.velocity * 0.5f;
    }
}

engine::task::Task<void> QuestParticleAttractor::Attract(engine::Handle<engine::ParticleSystem> system,
                                                         engine::Vec3 attractionPoint,
                                                         engine::task::CancellationToken token) {
    // The pull ends with the attractor too.
    auto linked = engine::task::CancellationTokenSource::CreateLinkedTokenSource(
        {token, engine::task::GetCancellationTokenOnDestroy(*this)});
    token = linked.Token();
    engine::ParticleSystem* ps = system.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!ps || !camera) co_return;
    const engine::Vec3 destination =
        Destination(camera->GetTransform().Position(), attractionPoint, ps->GetTransform().Position());
    while (!token.IsCancellationRequested()) {
        // Fetched anew after each wait, as the system may have been destroyed in between.
        ps = system.Get();
        if (!ps || !ps->IsAlive()) co_return;
        if (ps->ParticleCount() > 0) Step(*ps, destination);
        auto frame = engine::task::NextFrame(token);
        co_await frame;
    }
}

}  // namespace Pellmora::World
