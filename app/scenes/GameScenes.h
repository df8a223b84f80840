#pragma once
// Where every scene of the game, and every start-up hook, is registered with the engine.
namespace engine { class Engine; }

namespace app {

// Scenes by name: the game's own (by their scene ids' names) and the developers' scenes.
void RegisterGameScenes(engine::Engine& engine);
// The hooks the engine runs before and after the first scene.
void InstallStartupHooks();
// The scene the game starts in.
const char* FirstSceneName();

}  // namespace app
