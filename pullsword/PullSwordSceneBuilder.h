#pragma once
// The pull-sword scene, built in code: a clearing with the sword in its rock and the hero
// behind it, a background per zone, the progress effects, the start, pull and result screens
// and the first pull's tutorial steps.
namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Pellmora::PullSword {

// Seconds of holding that pull the sword out.
inline constexpr float PullTimeSeconds = 3;
// One background per zone of the game.
inline constexpr int ZoneBackgroundCount = 5;

void BuildPullSwordScene(engine::Scene& scene);
// Registers the scene under SceneID::PullSword's name.
void RegisterPullSwordScene(engine::Engine& engine);

}  // namespace Pellmora::PullSword
