#pragma once
// The pulling hero's pose: binds the biped solver to the hero model's bones and sets the
// weights with which its hands grip the sword, its feet stay planted and its body leans back.
#include "engine/anim/BipedIK.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Pellmora::PullSword {

class PullHeroIK : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::BipedIK> _ik;
    // How far the model leans back at full pull weight (degrees), so the effort reads on a
    // figure without bones.
    float leanDegrees = 14;

    // Detects the bones below root, binds the solver to them and enables it.
    void Init(engine::Object& root);
    // Every grip, footing and body weight at once.
    void SetWeight(float w);
    float Weight() const;

protected:
    void LateUpdate() override;

private:
    engine::Handle<engine::Object> _root;
};

}  // namespace Pellmora::PullSword
