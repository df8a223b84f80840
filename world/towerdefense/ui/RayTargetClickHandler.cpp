#include "world/towerdefense/ui/RayTargetClickHandler.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "world/towerdefense/ui/AttackRangeCircle.h"

namespace Pellmora::World::TowerDefense::UI {

namespace {
engine::Handle<RayTargetClickHandler>& InstanceHandle() {
    static engine::Handle<RayTargetClickHandler> instance;
    return instance;
}
}  // namespace

RayTargetClickHandler* RayTargetClickHandler::Instance() { return InstanceHandle().Get(); }

void RayTargetClickHandler::Awake() { InstanceHandle().Reset(this); }

void RayTargetClickHandler::OnDestroy() {
    if (InstanceHandle().Get() == this) InstanceHandle().Reset();
    onRayTargetClickSubject.Dispose();
}

void RayTargetClickHandler::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    const engine::Vec2 pointer = engine::Input::MousePosition();
    // A tap on a target button, the OK button or the popup is theirs alone: it must not also
    // reach the place under it (the hero's place would open the team screen).
    if (engine::ui::IsPointerOverUI(pointer)) return;
    const engine::Camera* camera = targetRenderCamera.Get();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(pointer), hit, MaxRayDistance,
                                  static_cast<int>(defenderAgentLayer)))
        return;
    if (!hit.collider) return;
    const auto* target = hit.collider->GetObject().GetComponent<Presentation::DefenderPlaceRayTarget>();
    if (!target) return;
    engine::log::Debug(target->ToString());
    onRayTargetClickSubject.OnNext({target->index, target->minionIndex});
}

}  // namespace Pellmora::World::TowerDefense::UI
