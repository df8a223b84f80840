/*
 * Looks up the active effect players afresh on each frame the button is held, so players that
 * appear during the hold join in on the next frame.
 */
#include "world/towerdefense/presentation/testbed/EffectTestController.h"

#include "engine/input/Input.h"
#include "shell/EffectPlayer.h"
#include "world/towerdefense/presentation/testbed/SceneQuery.h"

namespace Pellmora::World::TowerDefense::Presentation {

void EffectTestController::Update() {
    if (!engine::Input::GetMouseButton(0)) return;
    for (auto* effects : SceneQuery::ActiveComponents<::Pellmora::Boss::Presentation::EffectPlayer>()) effects->PlayDamageFlash();
}

}  // namespace Pellmora::World::TowerDefense::Presentation
