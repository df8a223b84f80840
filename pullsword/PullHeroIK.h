#pragma once
// The pulling hero's pose: binds the biped solver to the hero model's bones and sets the
// weights with which its hands grip the sword and its body follows the rising hilt, and leans
// the figure back about his feet the harder he pulls.
#include "engine/anim/BipedIK.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Pellmora::PullSword {

class PullHeroIK : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::BipedIK> _ik;
    // How far the model leans back at full weight while the player holds on (degrees), and
    // how much of it stays while the finger is lifted.
    float leanDegrees = 11;
    float restingLean = 0.3f;
    // How fast the effort follows the finger (per second), so the lean eases in and out.
    float effortSpeed = 4;
    // The height in the model's space about which he leans: his feet stay where they stand.
    float leanPivotHeight = 0;

    // Detects the bones below root, binds the solver to them and enables it.
    void Init(engine::Object& root);
    // Every grip, footing and body weight at once.
    void SetWeight(float w);
    float Weight() const;
    // The lean applied now, in degrees backwards.
    float Lean() const { return _lean; }

protected:
    void LateUpdate() override;

private:
    engine::Handle<engine::Object> _root;
    engine::Vec3 _rootRest{};
    float _effort = 0;
    float _lean = 0;
};

}  // namespace Pellmora::PullSword
