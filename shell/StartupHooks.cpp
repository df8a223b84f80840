#include "shell/StartupHooks.h"

#include "data/BattleMasters.h"
#include "data/SaveData.h"
#include "progression/ProgressionStartup.h"
#include "shell/AdManager.h"
#include "shell/ApplicationInitializer.h"
#include "shell/HapticManager.h"
#include "shell/LocalNotificationManager.h"

namespace Pellmora {

void InstallStartupHooks() {
    // Hooks of equal order run in the order added.
    ApplicationInitializer::RegisterStartupHook();
    InstallProgressionHooks();  // the save store's first-launch and quit hooks, before it loads
    SaveData::RegisterStartupHook();
    RegisterQuestEventStartupHooks();
    AdManager::RegisterStartupHook();
    Vantorel::Ossery::LocalNotification::LocalNotificationManager::RegisterStartupHook();
    Vantorel::Ossery::Haptics::HapticManager::RegisterStartupHook();
    AddProgressionStartupHooks();
}

}  // namespace Pellmora
