#pragma once
// Where every scene of the game, and every start-up hook, is registered with the engine.
#include <string>
#include <vector>

namespace engine { class Engine; }

namespace app {

// Scenes by name: the game's own (by their scene ids' names) and the developers' scenes.
void RegisterGameScenes(engine::Engine& engine);

// The names of the registered scenes (what --scene takes), read from the registration itself:
// the screens a player reaches and the developers' scenes that no screen leads to.
struct SceneNames {
    std::vector<std::string> screens;
    std::vector<std::string> developers;
};
SceneNames RegisteredSceneNames();
// The hooks the engine runs before and after the first scene.
void InstallStartupHooks();
// The scene the game starts in.
const char* FirstSceneName();

}  // namespace app
