/*
 * Steers a navigation agent towards the point under the held pointer and feeds its actual speed to
 * the animator, each part working only if its handles are set.
 */
#include "world/towerdefense/presentation/testbed/AnimatorTestController.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace Pellmora::World::TowerDefense::Presentation {

void AnimatorTestController::Update() {
    engine::NavMeshAgent* nav = agent.Get();
    engine::Camera* cam = camera.Get();
    // Runs again on each frame of the hold, so the destination follows the pointer; a ray that
    // hits nothing leaves the last destination standing.
    if (nav && cam && engine::Input::GetMouseButton(0)) {
        const engine::Vec2 pointer = engine::Input::MousePosition();
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(cam->ScreenPointToRay(engine::Vec3{pointer.x, pointer.y, cam->nearClipPlane}), hit))
            nav->SetDestination(hit.point);
    }
    // The animator follows how fast the model really goes, not the agent's top speed.
    if (engine::Animator* a = animator.Get())
        a->SetFloat("MoveAmount", nav ? nav->Velocity().Length() : 0.f, Damping, engine::Engine::Current().Time().deltaTime);
}

}  // namespace Pellmora::World::TowerDefense::Presentation
