#pragma once
// Swaps the look of one renderer of the hero as it tires: fresh, tired, exhausted.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Pellmora::PullSword {

class PullHeroSkinChanger : public engine::Clonable<PullHeroSkinChanger> {
public:
    // Set in the scene: the renderer, its looks (0 fresh, 1 tired, 2 exhausted) and the part
    // of the material names to replace.
    engine::Handle<engine::MeshRenderer> _renderer;
    std::vector<engine::MaterialRef> _materials;
    std::string _targetMaterialPrefix;

    // 2 below half the stamina, 1 below full, else 0; never past the last look.
    static int SkinIndex(float staminaRate, int materialCount);
    void UpdateSkin(float staminaRate);
    // Replaces the renderer's material when its name holds the prefix.
    void UpdateMaterial(const engine::MaterialRef& material);
};

}  // namespace Pellmora::PullSword
