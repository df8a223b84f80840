#include "pullsword/PullHeroIK.h"

#include "engine/input/Input.h"

namespace Pellmora::PullSword {

void PullHeroIK::Init(engine::Object& root) {
    _root = root.GetHandle();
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
    return ik ? ik->bodyPullVertical : 0.f;
}

void PullHeroIK::LateUpdate() {
    // Nothing bends the bones yet: lean the whole figure back by the body weight instead.
    engine::Object* root = _root.Get();
    engine::BipedIK* ik = _ik.Get();
    if (!root || !ik || !ik->Enabled()) return;
    // Full lean while the player holds on, easing off when the finger is lifted.
    const float strain = engine::Input::GetMouseButton(0) ? 1.f : 0.35f;
    root->GetTransform().SetLocalEulerAngles({-leanDegrees * ik->bodyPullVertical * strain, 0, 0});
}

}  // namespace Pellmora::PullSword
