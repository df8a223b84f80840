#pragma once
// The hero's model: swaps the sword in its hand and its face.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "shell/ChildRef.h"

namespace Pellmora {

class HeroModel : public engine::Clonable<HeroModel> {
public:
    HeroModel() = default;
    HeroModel(const HeroModel& o);

    // From the template (the hero rig's hand and face when not set).
    ChildRef<engine::Transform> _swordParent;
    ChildRef<engine::MeshRenderer> _faceRenderer;
    std::vector<engine::MaterialRef> _faceMaterials;

    // Puts the model of that sword in the hand, or the wooden stick when the id is not a sword
    // or has no model. The sword held before goes at once.
    void SetSword(uint64_t id);
    // Ignores faces outside the list.
    void SetFace(int face);
    engine::Object* Sword() const { return _sword.Get(); }

protected:
    void Awake() override;

private:
    ChildRef<engine::Object> _sword;
};

}  // namespace Pellmora
