/*
 * Binds the biped solver to the hero's bones and tilts the whole model while the player pulls.
 * Init must run first, as LateUpdate does nothing without a root and an enabled solver.
 */
#include "pullsword/PullHeroIK.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace Pellmora::PullSword {

void PullHeroIK::Init(engine::Object& root) {
    _root = root.GetHandle();
    // The lean is added to this position each frame, so it doesn't build up.
    _rootRest = root.GetTransform().LocalPosition();
    engine::BipedIK* ik = _ik.Get();
    if (!ik) return;
    engine::BipedReferences refs = engine::BipedReferences::AutoDetect(root);
    engine::Handle<engine::Object> rootNode = engine::BipedIK::DetectRootNode(refs);
    ik->SetReferences(refs, rootNode);
    ik->SetEnabled(true);
}

void PullHeroIK::SetWeight(float w) {
    engine::BipedIK* ik = _ik.Get();
    if (!ik) return;
    ik->bodyPullVertical = w;
    ik->leftHandPositionWeight = w;
    ik->leftHandRotationWeight = w;
    ik->rightHandPositionWeight = w;
    ik->rightHandRotationWeight = w;
    ik->leftFootPositionWeight = w;
    ik->rightFootPositionWeight = w;
    ik->headMaintainRotationWeight = w;
}

float PullHeroIK::Weight() const {
    engine::BipedIK* ik = _ik.Get();
    // One weight can stand for them all because SetWeight gives every one the same value.
    return ik ? ik->bodyPullVertical : 0.f;
}

void PullHeroIK::LateUpdate() {
    engine::Object* root = _root.Get();
    engine::BipedIK* ik = _ik.Get();
    if (!root || !ik || !ik->Enabled()) return;
    // The arms are the solver's (after every LateUpdate); the lean is the figure's, turned
    // about the pivot (his feet unless told otherwise).
    const float dt = engine::Engine::Current().Time().deltaTime;
    const float goal = engine::Input::GetMouseButton(0) ? 1.f : 0.f;
    // At speed 4 and a frame of 0.02 s the effort moves by at most 0.08, so a full change takes a
    // quarter of a second.
    _effort += std::clamp(goal - _effort, -effortSpeed * dt, effortSpeed * dt);
    // At full weight the default lean is 11 x 0.3 = 3.3 degrees at rest and 11 at full effort.
    _lean = leanDegrees * ik->bodyPullVertical * (restingLean + (1 - restingLean) * _effort);
    const engine::Quat turn = engine::Quat::Euler(-_lean, 0, 0);
    const engine::Vec3 pivot{0, leanPivotHeight, 0};
    root->GetTransform().SetLocalRotation(turn);
    // Moves the model so that the pivot stays put under the turn; at pivot height 0 the correction
    // is zero.
    root->GetTransform().SetLocalPosition(_rootRest + pivot - turn * pivot);
}

}  // namespace Pellmora::PullSword
