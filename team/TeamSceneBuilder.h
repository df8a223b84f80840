#pragma once
// The team scene, built by code: the controller with its facade; the screen's canvas with its
// background, the layer the stage camera draws the 3D hero and the merge scenery into, every
// view and dialog, the header, the overlay text and the tutorial overlay; the 3D roots.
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
