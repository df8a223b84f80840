/*
 * Sets frame pacing and the sleep timeout before the first scene; order is handed on with the
 * hook.
 */
#include "shell/ApplicationInitializer.h"

#include "engine/app/Application.h"

namespace ApplicationInitializer {

void Init() {
    auto& settings = engine::Application::Settings();
    settings.targetFrameRate = 60;
    settings.vSyncCount = 0;
    // A timeout of -1 stands for no sleeping.
    settings.sleepTimeout = -1;
}

void RegisterStartupHook(int order) {
    engine::Application::AddStartupHook(engine::StartupPhase::BeforeFirstScene, "ApplicationInitializer.Init", &Init, order);
}

}  // namespace ApplicationInitializer
