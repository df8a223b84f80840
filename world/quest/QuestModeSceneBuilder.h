#pragma once
// The quest mode's scene, built in code: the zone's road with the party on it, the camera and
// light, the drop effect and the HUD with the header, the mini-map, the stamina and the action
// buttons. No screen of the game loads it; `pellmora --scene QuestMode` does.
namespace engine {
class Engine;
}

namespace Pellmora::World {

void RegisterQuestModeScene(engine::Engine& engine);
// Builds the scene into the scene being built (or the active one).
void BuildQuestModeScene();

}  // namespace Pellmora::World
