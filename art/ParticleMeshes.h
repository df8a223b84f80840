#pragma once
// Shows the particles of one particle system as small meshes (the renderer draws meshes only):
// one child renderer per live particle, placed and sized each frame after the system moved,
// shrinking as the particle ages.
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace art {

class ParticleMeshes : public engine::Clonable<ParticleMeshes> {
public:
    // The system shown; the one on this object when not set.
    engine::Handle<engine::ParticleSystem> system;
    engine::MeshRef mesh;
    engine::MaterialRef material;
    float scale = 1;
    // How small a particle gets at the end of its life (1: it keeps its size).
    float endSize = 0.4f;
    // Turns each piece to face the travel direction's side, so flat coins flip as they fly.
    bool spin = false;

    ParticleMeshes() = default;
    // A copy builds its own pieces.
    ParticleMeshes(const ParticleMeshes& o);

protected:
    void LateUpdate() override;

private:
    std::vector<engine::Handle<engine::Object>> pieces_;
    float clock_ = 0;
};

// A world-space cone of particles on the object, drawn as that mesh, unlit in their colour.
engine::ParticleSystem* AddMeshParticles(engine::Object* o, engine::Color color, engine::MeshRef mesh, float speed,
                                         float lifetime, float size, float gravity);

}  // namespace art
