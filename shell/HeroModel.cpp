/*
 * Keeps one sword object in the hero's hand and one material on its face. Awake rebinds the
 * references before the rig fills the gaps, and SetSword then clears the old sword before it loads
 * and attaches the next.
 */
#include "shell/HeroModel.h"

#include "art/HeroRig.h"
#include "data/OffsetID.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "shell/ModelLoader.h"

namespace Pellmora {

HeroModel::HeroModel(const HeroModel& o)
    : engine::Clonable<HeroModel>(o),
      _swordParent(o._swordParent),
      _faceRenderer(o._faceRenderer),
      _faceMaterials(o._faceMaterials),
      _sword(o._sword) {
    _swordParent.Capture(o.GetObject());
    _faceRenderer.Capture(o.GetObject());
    // The held sword is captured too, so SetSword on a copy removes the copy's sword and not the
    // source's.
    _sword.Capture(o.GetObject());
}

void HeroModel::Awake() {
    engine::Object& root = GetObject();
    _swordParent.Rebind(root);
    _faceRenderer.Rebind(root);
    _sword.Rebind(root);
    if (auto* rig = root.GetComponent<art::HeroRig>()) {
        // The rig only fills what is still unset, so references from the template win.
        if (!_swordParent && rig->swordParent) _swordParent = &rig->swordParent->GetTransform();
        if (!_faceRenderer) _faceRenderer = rig->faceRenderer;
        if (_faceMaterials.empty()) _faceMaterials = rig->faceMaterials;
    }
}

void HeroModel::SetSword(uint64_t id) {
    if (engine::Object* old = _sword.Get()) {
        // Out of the hand now, gone at the end of the frame.
        old->SetActive(false);
        old->SetParent(nullptr, false);
        engine::Destroy(old);
    }
    _sword = nullptr;

    engine::Object* sword = nullptr;
    if (OffsetID::GetType(id) == IdType::Equip && OffsetID::GetEquipSlotType(id) == EquipSlot::Sword)
        sword = ModelLoader::Load(id, nullptr);
    if (!sword) sword = ModelLoader::LoadWoodStick(nullptr);
    // With no stick either, the hand stays empty and Sword() gives null.
    if (!sword) return;
    engine::Transform* hand = _swordParent.Get();
    // Without a hand the sword stays unparented but is still remembered, so the next call can
    // remove it.
    if (hand) sword->SetParent(&hand->GetObject(), true);
    sword->GetTransform().SetLocalPosition({});
    sword->GetTransform().SetLocalRotation(engine::Quat::Identity());
    _sword = sword;
}

void HeroModel::SetFace(int face) {
    if (face < 0 || face >= static_cast<int>(_faceMaterials.size()) || !_faceRenderer) return;
    _faceRenderer->SetSharedMaterial(_faceMaterials[static_cast<size_t>(face)]);
}

}  // namespace Pellmora
