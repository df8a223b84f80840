/*
 * Picks a material by stamina and puts it on the renderer.
 */
#include "pullsword/PullHeroSkinChanger.h"

#include <algorithm>

namespace Pellmora::PullSword {

int PullHeroSkinChanger::SkinIndex(float staminaRate, int materialCount) {
    const int index = staminaRate < 0.5f ? 2 : (staminaRate < 1.f ? 1 : 0);
    // With two materials, a rate of 0.3 picks 2 and is held to 1. A count of 0 would give -1, so
    // UpdateSkin returns early on an empty list.
    return std::min(index, materialCount - 1);
}

void PullHeroSkinChanger::UpdateSkin(float staminaRate) {
    if (_materials.empty()) return;
    UpdateMaterial(_materials[static_cast<size_t>(SkinIndex(staminaRate, static_cast<int>(_materials.size())))]);
}

void PullHeroSkinChanger::UpdateMaterial(const engine::MaterialRef& material) {
    engine::MeshRenderer* renderer = _renderer.Get();
    if (!renderer || !material) return;
    const engine::MaterialRef& current = renderer->SharedMaterial();
    // A new material must hold the prefix too, or later swaps stop matching.
    if (current && current->Name().find(_targetMaterialPrefix) != std::string::npos) renderer->SetSharedMaterial(material);
}

}  // namespace Pellmora::PullSword
