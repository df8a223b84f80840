#include "app/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "world/towerdefense/BattleArena.h"

namespace app {

void RegisterGameScenes(engine::Engine& engine) { Pellmora::World::TowerDefense::RegisterBattleArenaScene(engine); }

void InstallStartupHooks() {}

const char* FirstSceneName() { return "Splash"; }

}  // namespace app
