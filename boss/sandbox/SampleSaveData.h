#pragma once
// Gives an empty save the sample equipment and minions the sandbox scenes fight with.
#include "engine/core/Component.h"

namespace Pellmora::Boss::Sandbox {

class SampleSaveData : public engine::Component {
public:
    // Only the lists that are empty are filled.
    static void Seed();

protected:
    void Awake() override { Seed(); }
};

}  // namespace Pellmora::Boss::Sandbox
