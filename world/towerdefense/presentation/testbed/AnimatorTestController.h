#pragma once
// Sends a model to the point of the ground under the held pointer and lets its animator follow
// how fast it goes.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"

namespace Pellmora::World::TowerDefense::Presentation {

class AnimatorTestController : public engine::Component {
public:
    static constexpr float Damping = 0.2f;

    // Set in the scene.
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::NavMeshAgent> agent;
    engine::Handle<engine::Animator> animator;

protected:
    void Update() override;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
