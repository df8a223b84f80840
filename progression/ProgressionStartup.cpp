/*
 * Connects the progression rules to the save store and to application start-up; both functions
 * only register callbacks, and the work happens when those are called.
 */
#include "progression/ProgressionStartup.h"

#include "data/SaveData.h"
#include "engine/app/Application.h"
#include "progression/EmeraldUtility.h"
#include "progression/FirstLaunch.h"
#include "progression/PlayerLvUtility.h"

namespace Pellmora {

void InstallProgressionHooks() {
    auto& hooks = SaveData::Hooks();
    hooks.firstLaunch = [] { SaveData::FirstLaunch(); };
    hooks.firstBootGift = [] { SaveData::FirstBootGift(); };
    hooks.quitGift = [] { SaveData::QuitGift(); };
}

// Both callbacks take their starting values from the save, so it has to be loaded before the
// AfterFirstScene phase runs.
void AddProgressionStartupHooks() {
    engine::Application::AddStartupHook(engine::StartupPhase::AfterFirstScene, "EmeraldUtility.Initialize",
                                        [] { EmeraldUtility::Initialize(); });
    engine::Application::AddStartupHook(engine::StartupPhase::AfterFirstScene, "PlayerLvUtility.Initialize",
                                        [] { PlayerLvUtility::Initialize(); });
}

}  // namespace Pellmora
