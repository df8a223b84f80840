// The start-up hooks, in the order the game needs them. They are put together here, above
// every layer, because they reach into all of them: the shell's services, the save store and
// the progression rules that fill its launch hooks.
#include "app/scenes/GameScenes.h"
#include "data/BattleMasters.h"
#include "data/SaveData.h"
#include "data/SaveDataRepair.h"
#include "progression/ProgressionStartup.h"
#include "shell/AdManager.h"
#include "shell/ApplicationInitializer.h"
#include "shell/HapticManager.h"
#include "shell/LocalNotificationManager.h"

namespace app {

void InstallStartupHooks() {
    using namespace Pellmora;
    // Hooks of equal order run in the order added.
    ApplicationInitializer::RegisterStartupHook();
    InstallProgressionHooks();  // the save store's first-launch and quit hooks, before it loads
    SaveData::RegisterStartupHook();
    SaveData::Repair::RegisterStartupHook();  // with the master tables, which it loads
    RegisterQuestEventStartupHooks();
    AdManager::RegisterStartupHook();
    Vantorel::Ossery::LocalNotification::LocalNotificationManager::RegisterStartupHook();
    Vantorel::Ossery::Haptics::HapticManager::RegisterStartupHook();
    AddProgressionStartupHooks();
}

}  // namespace app
