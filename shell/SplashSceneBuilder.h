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
    // Adds the scene's icon factories and hands them to the splash (the caller knows the
    // factories' kit; the shell does not build on it).
    std::function<void(SplashSceneBehaviour& splash)> addIconFactories;
};

void BuildSplashScene(engine::Scene& scene, const SplashSceneOptions& options = {});
// Registers the scene under SceneID::Splash's name.
void RegisterSplashScene(engine::Engine& engine, SplashSceneOptions options = {});

}  // namespace Pellmora
