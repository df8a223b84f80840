/*
 * Uses a particle system as the clock of a mesh. Awake stores the material's colour and sets the
 * first visibility; LateUpdate then derives visibility, scale and alpha from the system's time.
 */
#include "boss/infrastructure/EffectMeshFlash.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/time/Time.h"

namespace Pellmora::Boss::Infrastructure {

void EffectMeshFlash::Awake() {
    if (engine::MeshRenderer* r = meshRenderer.Get()) {
        // Each effect fades its own copy of the look.
        if (r->SharedMaterial()) baseColor_ = r->Material()->GetColor();
        r->SetEnabled(always);
    }
}

void EffectMeshFlash::LateUpdate() {
    engine::MeshRenderer* r = meshRenderer.Get();
    if (!r) return;
    engine::ParticleSystem* ps = system.Get();
    spin_ += spinDegPerSec * engine::Time::DeltaTime();
    if (always) {
        if (!r->Enabled()) r->SetEnabled(true);
        if (spinDegPerSec != 0) GetTransform().SetLocalEulerAngles({0, spin_, 0});
        return;
    }
    // The duration test also protects the division below: a zero duration hides the mesh.
    const bool playing = ps && ps->IsPlaying() && ps->main.duration > 0 && ps->Time() < ps->main.duration;
    if (r->Enabled() != playing) r->SetEnabled(playing);
    if (!playing) return;
    const float t = std::clamp(ps->Time() / ps->main.duration, 0.f, 1.f);
    GetTransform().SetLocalScale(engine::Vec3::Lerp(startScale, endScale, t));
    if (spinDegPerSec != 0) GetTransform().SetLocalEulerAngles({GetTransform().LocalEulerAngles().x, spin_, 0});
    if (r->SharedMaterial()) {
        engine::Color c = baseColor_;
        // Worked out from the stored colour, so the fade does not compound: alpha 0.9 at t = 0.5,
        // going from 1 to 0, gives 0.45.
        c.a = baseColor_.a * (startAlpha + (endAlpha - startAlpha) * t);
        r->Material()->SetColor(c);
    }
}

}  // namespace Pellmora::Boss::Infrastructure
