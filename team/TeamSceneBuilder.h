#pragma once
// The team scene, built by code: the controller with its facade, the screen's canvas with the
// header and the top view, the overlay text, the dialog group, the 3D roots and the tutorial
// overlay. The other views are added by their screens' builders.
namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Pellmora::Team {

class TeamSceneBehaviour;

// The controller of the scene just built (null when the scene has none).
TeamSceneBehaviour* BuildTeamScene(engine::Scene& scene);
// Registers the scene under SceneID::TeamUI's name.
void RegisterTeamScene(engine::Engine& engine);

}  // namespace Pellmora::Team
