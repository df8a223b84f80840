#pragma once
// The splash scene: a logo, the game's name and a loading bar over a sky gradient, run by
// SplashSceneBehaviour.
#include <functional>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Pellmora {

class SplashSceneBehaviour;

struct SplashSceneOptions {
    // Hands the splash what lies above the shell and so is the caller's to know: the icon
    // factories of the team screen's kit and the idle-rewards notification.
    std::function<void(SplashSceneBehaviour& splash)> configure;
};

void BuildSplashScene(engine::Scene& scene, const SplashSceneOptions& options = {});
// Registers the scene under SceneID::Splash's name.
void RegisterSplashScene(engine::Engine& engine, SplashSceneOptions options = {});

}  // namespace Pellmora
