#pragma once
// Marks an object that exists only when its scene runs alone: made while another scene is
// loaded too (the shop or the team screen over the world), it is destroyed at once.
#include "engine/core/Component.h"

namespace Pellmora {

class DestroyOnAdditiveScene : public engine::Clonable<DestroyOnAdditiveScene> {
protected:
    void Awake() override;
};

}  // namespace Pellmora
