#pragma once
// The boss scene, built in code. No screen of the game loads it; it starts with
// `pellmora --scene Boss` and fights the boss of the saved quest position.
namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Pellmora::Boss::Application {

void BuildBossScene(engine::Scene& scene);
// Registers the scene under SceneID::Boss's name.
void RegisterBossScene(engine::Engine& engine);

}  // namespace Pellmora::Boss::Application
