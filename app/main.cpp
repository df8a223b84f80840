// Boots the engine, runs the start-up hooks, loads the first scene and runs the frame loop.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/scenes/GameScenes.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace {

int RunGame(const app::GameOptions& options) {
    engine::Engine engine;
    app::RegisterGameScenes(engine);
    app::InstallStartupHooks();

    engine::Application::RunStartupHooks(engine::StartupPhase::BeforeFirstScene);
    engine.LoadSceneImmediate(options.scene ? options.scene->c_str() : app::FirstSceneName());
    engine::Application::RunStartupHooks(engine::StartupPhase::AfterFirstScene);

    int64_t frame = 0;
    while (!engine::Application::QuitRequested()) {
        if (options.frames && frame >= *options.frames) break;
        engine.Step(options.fixedDt);
        ++frame;
    }
    engine::Application::RunQuit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "pellmora: " << parsed.error << "\n" << app::Usage();
        return 2;
    }
    const app::GameOptions& options = parsed.options;
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    return RunGame(options);
}
