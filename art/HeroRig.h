#pragma once
// The parts of the hero model that code changes at run time: the hand that holds the sword,
// the face with its selectable looks, and the arms' bones, which a pose may turn. The hero's
// behaviour component reads them from here.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace art {

class HeroRig : public engine::Clonable<HeroRig> {
public:
    engine::Object* swordParent = nullptr;       // the right hand
    engine::MeshRenderer* faceRenderer = nullptr;
    std::vector<engine::MaterialRef> faceMaterials;  // 0 calm, 1 fierce, 2 hurt, 3 joyful
    // The arms' renderers: they wear whatever the body wears (a hit flash, a fade, a tired
    // look), since effects change the body's material only.
    std::vector<engine::MeshRenderer*> limbRenderers;

    // A copy made by Instantiate points at the copy's own hand, face and arms.
    void Awake() override;

protected:
    void LateUpdate() override;

private:
    engine::MeshRenderer* bodyRenderer_ = nullptr;
};

}  // namespace art
