#include "shell/ParticleAttractorController.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/UIParticle.h"

namespace Pellmora {

ParticleAttractorController::ParticleAttractorController(const ParticleAttractorController& o)
    : Clonable(o), _attractor(o._attractor), _uiParticle(o._uiParticle) {
    _attractor.Capture(o.GetObject());
    _uiParticle.Capture(o.GetObject());
}

void ParticleAttractorController::Awake() {
    _attractor.Rebind(GetObject());
    _uiParticle.Rebind(GetObject());
    if (engine::Object* a = _attractor.Get())
        if (auto* attractor = a->GetComponent<engine::UIParticleAttractor>())
            arrival_ = attractor->onAttracted.Connect([this] { OnAttractedForUIParticleAttractor(); });
    Hide();
}

void ParticleAttractorController::OnDestroy() {
    arrival_.Disconnect();
    _onAttracted.Dispose();
}

void ParticleAttractorController::Show(engine::Vec3 pos) {
    Hide();
    if (engine::Object* emitter = _uiParticle.Get()) {
        emitter->GetTransform().SetPosition(pos);
        emitter->SetActive(true);
    }
    if (engine::Object* a = _attractor.Get()) a->SetActive(true);
}

void ParticleAttractorController::Hide() {
    if (engine::Object* emitter = _uiParticle.Get()) emitter->SetActive(false);
    if (engine::Object* a = _attractor.Get()) a->SetActive(false);
}

void ParticleAttractorController::SetParticleNum(int num) {
    engine::Object* emitter = _uiParticle.Get();
    if (!emitter) return;
    if (auto* system = emitter->GetComponentInChildren<engine::ParticleSystem>(true)) system->SetBurstCounts(num);
}

void ParticleAttractorController::OnAttractedForUIParticleAttractor() { _onAttracted.OnNext(); }

}  // namespace Pellmora
