#pragma once
// Hides its object once the animator's current state has played through once.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace Pellmora::World::TowerDefense::Infrastructure {

class DisableOnAnimatorComplete : public engine::Clonable<DisableOnAnimatorComplete> {
public:
    engine::Animator* animator = nullptr;

protected:
    void Update() override {
        if (animator && animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.f) GetObject().SetActive(false);
    }
};

// An empty component that only marks scene objects.
class Marker : public engine::Clonable<Marker> {};

}  // namespace Pellmora::World::TowerDefense::Infrastructure
