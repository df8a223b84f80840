/*
 * Restarts a particle system, passing the same withChildren to Stop and Play so that both reach
 * the same systems.
 */
#include "shell/ParticleSystemExtension.h"

namespace Pellmora::Boss::Presentation::ParticleSystemExtension {

void ReStart(engine::ParticleSystem* particleSystem, bool withChildren) {
    if (!particleSystem) return;
    if (particleSystem->IsPlaying()) particleSystem->Stop(withChildren);
    particleSystem->Play(withChildren);
}

}  // namespace Pellmora::Boss::Presentation::ParticleSystemExtension
