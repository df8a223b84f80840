/*
 * Stops a unit's effects, bodies and animators, and later brings them back from what Pause
 * recorded. Both directions go through handles and skip what has been destroyed meanwhile; the raw
 * pointers in rigidbodyMementos serve only as keys.
 */
#include "boss/presentation/PauseController.h"

namespace Pellmora::Boss::Presentation {

void PauseController::Pause() {
    if (paused_) return;
    paused_ = true;
    pauseParticleSystems.clear();
    for (const auto& handle : allParticleSystems) {
        engine::ParticleSystem* ps = handle.Get();
        // An effect that is not playing stays off the list, so Resume does not start it.
        if (!ps || !ps->IsPlaying()) continue;
        pauseParticleSystems.push_back(handle);
        ps->Pause(true);
    }
    rigidbodyMementos.clear();
    for (const auto& handle : allRigidbodies) {
        engine::Rigidbody* body = handle.Get();
        if (!body) continue;
        // Read before the freeze and the sleep, which can change these values. List a body once: a
        // second pass would overwrite its memento with the frozen state.
        rigidbodyMementos[body] = {body->Velocity(), body->AngularVelocity(), body->Constraints()};
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        body->Sleep();
    }
    for (const auto& handle : allAnimator)
        if (engine::Animator* animator = handle.Get()) animator->SetSpeed(0);
}

void PauseController::Resume() {
    if (!paused_) return;
    paused_ = false;
    // Animators come back at speed 1, not at a recorded speed.
    for (const auto& handle : allAnimator)
        if (engine::Animator* animator = handle.Get()) animator->SetSpeed(1);
    for (const auto& handle : allRigidbodies) {
        engine::Rigidbody* body = handle.Get();
        if (!body) continue;
        auto it = rigidbodyMementos.find(body);
        if (it == rigidbodyMementos.end()) continue;
        // The axis locks go back first, since a fully frozen body could not take up the
        // velocities.
        body->SetConstraints(it->second.Constraints);
        body->SetVelocity(it->second.Velocity);
        body->SetAngularVelocity(it->second.AngularVelocity);
    }
    rigidbodyMementos.clear();
    for (const auto& handle : pauseParticleSystems)
        if (engine::ParticleSystem* ps = handle.Get()) ps->Play(true);
    pauseParticleSystems.clear();
}

}  // namespace Pellmora::Boss::Presentation
