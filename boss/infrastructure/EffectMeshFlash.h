#pragma once
// Shows a particle effect as a mesh: the renderer on the effect's object is drawn only while
// its particle system plays, growing from startScale to endScale and fading out over the
// system's duration (the renderer draws meshes, not particles). A spin turns it while it shows.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/render/MeshRenderer.h"

namespace Pellmora::Boss::Infrastructure {

class EffectMeshFlash : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> system;
    engine::Handle<engine::MeshRenderer> meshRenderer;
    engine::Vec3 startScale{1, 1, 1};
    engine::Vec3 endScale{1, 1, 1};
    float startAlpha = 1;
    float endAlpha = 0;
    float spinDegPerSec = 0;
    // Shown all along while the object is active (an aura, a flying shot).
    bool always = false;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Color baseColor_;
    float spin_ = 0;
};

}  // namespace Pellmora::Boss::Infrastructure
