#include "app/scenes/GameScenes.h"

#include <algorithm>

#include "app/scenes/GalleryScene.h"
#include "boss/application/BossSceneBuilder.h"
#include "boss/sandbox/BossSandboxScene.h"
#include "engine/core/Engine.h"
#include "progression/LocalNotificationManager.h"
#include "pullsword/PullSwordSceneBuilder.h"
#include "shell/OpeningMovieSceneBuilder.h"
#include "shell/SplashSceneBehaviour.h"
#include "shell/SplashSceneBuilder.h"
#include "shop/application/ShopSceneBuilder.h"
#include "team/TeamSceneBuilder.h"
#include "team/UnitIconCells.h"
#include "world/WorldSceneBuilder.h"
#include "world/dialogs/SaveReadDialog.h"
#include "world/quest/QuestModeSceneBuilder.h"
#include "world/towerdefense/BattleArena.h"
#include "world/towerdefense/BattleTestBed.h"

namespace app {

namespace {

void RegisterScreens(engine::Engine& engine) {
    // The splash fills the icon factories that the list screens after it use, schedules the
    // idle-rewards notification, and tells of a saved game it could not read in the world's
    // dialog look.
    Pellmora::RegisterSplashScene(engine, {[](Pellmora::SplashSceneBehaviour& splash) {
        using namespace Pellmora::Team::UnitIconCells;
        splash.equipCommonIconFactory = Pellmora::IconCachePreload::Of(CreateEquipCommonIconFactory(nullptr, true));
        splash.characterIconFactory = Pellmora::IconCachePreload::Of(CreateCharacterIconFactory(nullptr, true));
        splash.scheduleOfflineEarningFullNotification = [] {
            Pellmora::LocalNotificationManager::ScheduleOfflineEarningFullNotification();
        };
        splash.askAboutUnreadSave = &Pellmora::World::AskAboutUnreadSave;
    }});
    Pellmora::RegisterOpeningMovieScene(engine);
    Pellmora::PullSword::RegisterPullSwordScene(engine);
    Pellmora::Team::RegisterTeamScene(engine);
    Pellmora::World::RegisterWorldScene(engine);
    Pellmora::Shop::Application::RegisterShopScene(engine);
}

void RegisterDeveloperScenes(engine::Engine& engine) {
    // Developers' scene: the battle's waves from --zone and --wave, logging each wave's end.
    Pellmora::World::TowerDefense::RegisterBattleArenaScene(engine);
    // No screen opens the boss scene; --scene Boss does.
    Pellmora::Boss::Application::RegisterBossScene(engine);
    // Developers' scene: every model and icon side by side.
    RegisterGalleryScene(engine);
    // Developers' scene: the stamina-driven quest mode, which no screen of the game starts.
    Pellmora::World::RegisterQuestModeScene(engine);
    // Developers' scene: the battle's agents driven by the test components.
    Pellmora::World::TowerDefense::RegisterBattleTestBedScene(engine);
    // Developers' scene: the boss battle's pieces on their own.
    Pellmora::Boss::Sandbox::RegisterBossSandboxScene(engine);
}

}  // namespace

void RegisterGameScenes(engine::Engine& engine) {
    RegisterScreens(engine);
    RegisterDeveloperScenes(engine);
}

SceneNames RegisteredSceneNames() {
    // Registering only stores builders, so an engine of its own can be asked what it got.
    engine::Engine probe;
    SceneNames names;
    RegisterScreens(probe);
    names.screens = probe.SceneNames();
    RegisterDeveloperScenes(probe);
    for (const std::string& name : probe.SceneNames())
        if (std::find(names.screens.begin(), names.screens.end(), name) == names.screens.end()) names.developers.push_back(name);
    return names;
}

const char* FirstSceneName() { return "Splash"; }

}  // namespace app
