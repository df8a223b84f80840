#include "pullsword/PullHeroIK.h"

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
    root->GetTransform().SetLocalEulerAngles({-leanDegrees * ik->bodyPullVertical, 0, 0});
}

}  // namespace Pellmora::PullSword
