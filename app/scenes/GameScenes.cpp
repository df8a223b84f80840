#include "app/scenes/GameScenes.h"

#include "engine/core/Engine.h"

namespace app {

void RegisterGameScenes(engine::Engine&) {}

void InstallStartupHooks() {}

const char* FirstSceneName() { return "Splash"; }

}  // namespace app
