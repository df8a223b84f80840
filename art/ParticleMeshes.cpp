/*
 * Mirrors a particle system with child mesh objects, matched to the particles by index each
 * LateUpdate. The pool of pieces grows to the highest particle count seen; surplus pieces are
 * hidden and used again later. AddMeshParticles puts both components on one object and links them.
 */
#include "art/ParticleMeshes.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace art {

// The pieces, the clock and the system handle are left out, so the copy finds the system on its
// own object instead of following the original's.
ParticleMeshes::ParticleMeshes(const ParticleMeshes& o)
    : Clonable(o), mesh(o.mesh), material(o.material), scale(o.scale), endSize(o.endSize), spin(o.spin) {}

void ParticleMeshes::LateUpdate() {
    engine::ParticleSystem* ps = system.Get();
    if (!ps) {
        ps = GetComponent<engine::ParticleSystem>();
        if (!ps) return;
        system = engine::Handle<engine::ParticleSystem>(ps);
    }
    clock_ += engine::Engine::Current().Time().deltaTime;
    const auto& particles = ps->Particles();
    while (pieces_.size() < particles.size()) {
        engine::Object* piece = engine::Object::Create("Piece", &GetObject());
        piece->AddComponent<engine::MeshRenderer>(mesh, material)->depthBias = 0.05f;
        pieces_.push_back(piece->GetHandle());
    }
    for (size_t i = 0; i < pieces_.size(); ++i) {
        engine::Object* piece = pieces_[i].Get();
        // A piece destroyed elsewhere keeps its slot, so the indexes of the others do not shift.
        if (!piece) continue;
        const bool show = i < particles.size();
        if (piece->ActiveSelf() != show) piece->SetActive(show);
        if (!show) continue;
        const engine::Particle& p = particles[i];
        const float life = p.startLifetime > 0 ? p.remainingLifetime / p.startLifetime : 0;
        piece->GetTransform().SetPosition(ps->WorldPosition(p));
        // The life share runs from 1 at birth to 0 at the end. With endSize 0.4, half-way through
        // gives 0.4 + 0.6 * 0.5 = 0.7 of the size.
        const float size = p.size * scale * (endSize + (1 - endSize) * life);
        piece->GetTransform().SetLocalScale({size, size, size});
        // Turns 400 degrees a second, with each index 148 degrees ahead of the one before so the
        // pieces do not flip in step.
        if (spin) piece->GetTransform().SetLocalEulerAngles({0, (clock_ + float(i) * 0.37f) * 400.f, 0});
    }
}

engine::ParticleSystem* AddMeshParticles(engine::Object* o, engine::Color color, engine::MeshRef mesh, float speed,
                                         float lifetime, float size, float gravity) {
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->main.startColor = color;
    ps->main.startSpeed = speed;
    ps->main.startLifetime = lifetime;
    ps->main.startSize = size;
    ps->main.gravityModifier = gravity;
    ps->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps->shape.shapeType = engine::ParticleSystem::ShapeModule::Type::Cone;
    ps->shape.radius = 0.05f;
    ps->shape.angle = 35;
    auto* meshes = o->AddComponent<ParticleMeshes>();
    meshes->system = engine::Handle<engine::ParticleSystem>(ps);
    meshes->mesh = std::move(mesh);
    auto material = engine::MakeMaterial(color);
    material->SetUnlit(true);
    meshes->material = std::move(material);
    return ps;
}

}  // namespace art
