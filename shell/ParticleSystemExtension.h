#pragma once
#include "engine/anim/ParticleSystem.h"

namespace Pellmora::Boss::Presentation::ParticleSystemExtension {

// Stops a playing system (particles already out fade as usual) and plays it from the start.
// Null does nothing.
void ReStart(engine::ParticleSystem* particleSystem, bool withChildren = true);

}  // namespace Pellmora::Boss::Presentation::ParticleSystemExtension
