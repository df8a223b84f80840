/*
 * Shows and hides a particle emitter together with the attractor its particles fly to, and passes
 * arrivals on to subscribers. Waking connects the attractor's event to the controller's subject
 * and leaves both objects hidden; Show then moves the emitter and restarts its systems. The
 * builder makes such a pair in code, with the emitter under one object and the attractor under
 * another.
 */
#include "shell/ParticleAttractorController.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UiBuild.h"

namespace Pellmora {

// The subject and the arrival connection are left out on purpose of the copy: a clone starts
// without the source's subscribers and makes its own connection in Awake.
ParticleAttractorController::ParticleAttractorController(const ParticleAttractorController& o)
    : Clonable(o), _attractor(o._attractor), _uiParticle(o._uiParticle) {
    _attractor.Capture(o.GetObject());
    _uiParticle.Capture(o.GetObject());
}

void ParticleAttractorController::Awake() {
    // Both references are rebound to this object before they are read, so the connection below is
    // made to the attractor they then name.
    _attractor.Rebind(GetObject());
    _uiParticle.Rebind(GetObject());
    if (engine::Object* a = _attractor.Get())
        if (auto* attractor = a->GetComponent<engine::UIParticleAttractor>())
            arrival_ = attractor->onAttracted.Connect([this] { OnAttractedForUIParticleAttractor(); });
    Hide();
}

void ParticleAttractorController::OnDestroy() {
    // Disconnected before the subject is disposed, so no arrival can reach a disposed subject.
    arrival_.Disconnect();
    _onAttracted.Dispose();
}

void ParticleAttractorController::Show(engine::Vec3 pos) {
    Hide();
    if (engine::Object* emitter = _uiParticle.Get()) {
        emitter->GetTransform().SetPosition(pos);
        emitter->SetActive(true);
        // Every show is a new burst: a particle system plays by itself only the first time its
        // object comes alive, so a second show would fly nothing and nothing would arrive.
        for (engine::ParticleSystem* system : emitter->GetComponentsInChildren<engine::ParticleSystem>()) {
            // Particles left over from an earlier burst are cleared too. The false leaves out
            // child systems, since the loop visits them itself.
            system->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
            system->Play(false);
        }
    }
    if (engine::Object* a = _attractor.Get()) a->SetActive(true);
}

void ParticleAttractorController::Hide() {
    if (engine::Object* emitter = _uiParticle.Get()) emitter->SetActive(false);
    if (engine::Object* a = _attractor.Get()) a->SetActive(false);
}

// Without an emitter the number is dropped, not kept for later.
void ParticleAttractorController::SetParticleNum(int num) {
    engine::Object* emitter = _uiParticle.Get();
    if (!emitter) return;
    if (auto* system = emitter->GetComponentInChildren<engine::ParticleSystem>(true)) system->SetBurstCounts(num);
}

void ParticleAttractorController::OnAttractedForUIParticleAttractor() { _onAttracted.OnNext(); }

ParticleAttractorController* BuildParticleAttractor(engine::Object* host, engine::Object* target, engine::Color color) {
    engine::Object* emitter = engine::ui::CreateRect("Particles", host, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* system = emitter->AddComponent<engine::ParticleSystem>();
    system->main.duration = 1;
    system->main.loop = false;
    system->main.startLifetime = 1.2f;
    system->main.startSpeed = 260;
    system->main.startSize = 16;
    system->main.startColor = color;
    // The particles and the attractor below both run on unscaled time, so a burst keeps its pace
    // when the game's time scale changes.
    system->main.useUnscaledTime = true;
    system->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    // With no continuous emission, the particles come from the single burst of 8 at time 0, a
    // count SetParticleNum can replace.
    system->emission.rateOverTime = engine::MinMaxCurve{0};
    system->emission.bursts = {engine::ParticleBurst{0, 8}};
    system->shape.shapeType = engine::ParticleSystem::ShapeModule::Type::Circle;
    system->shape.radius = 30;
    emitter->AddComponent<engine::UIParticle>();

    engine::Object* attractorObject = engine::ui::CreateRect("Attractor", target, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* attractor = attractorObject->AddComponent<engine::UIParticleAttractor>();
    attractor->particleSystems.emplace_back(system);
    attractor->delayRate = 0.25f;
    attractor->maxSpeed = 1400;
    attractor->movement = engine::UIParticleAttractor::Movement::Smooth;
    attractor->useUnscaledTime = true;

    auto* controller = host->AddComponent<ParticleAttractorController>();
    controller->_attractor = attractorObject;
    controller->_uiParticle = emitter;
    return controller;
}

}  // namespace Pellmora
