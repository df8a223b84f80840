// Boots the engine, runs the start-up hooks, loads the first scene and runs the frame loop.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/scenes/GameScenes.h"
#include "data/MasterDataCheck.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/random/Entropy.h"
#include "engine/random/Random.h"
#include "engine/storage/DataDirectory.h"
#include "engine/time/Clocks.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "world/towerdefense/BattleArena.h"

namespace {

// Headless runs go as fast as they can, so their clocks follow the frames instead of the
// machine: the wall clock starts at the real time and both move on by each frame's length.
struct VirtualClocks {
    std::shared_ptr<engine::clock::FakeUtcClock> utc =
        std::make_shared<engine::clock::FakeUtcClock>(engine::clock::SystemUtcClock().Now());
    std::shared_ptr<engine::clock::FakeMonotonicClock> monotonic = std::make_shared<engine::clock::FakeMonotonicClock>(0);
    void Install() {
        engine::clock::SetUtcClock(utc);
        engine::clock::SetMonotonicClock(monotonic);
    }
    void Advance(float dt) {
        utc->Advance(engine::TimeSpan::FromSeconds(dt));
        monotonic->Advance(dt);
    }
};

std::string NoDisplayMessage(const std::string& reason) {
    return "pellmora: cannot open a window (" + reason + "); start it with --headless to run without one";
}

// SIGTERM, SIGINT and SIGHUP end the game as closing its window does: through the quit event,
// which saves. The handler only notes the signal; the loop quits at its next frame. A second
// signal finds the default action back in place and ends the process at once.
volatile std::sig_atomic_t quitSignal = 0;

void NoteQuitSignal(int signal) { quitSignal = signal; }

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = &NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int RunGame(const app::GameOptions& options) {
    if (options.dataDir) engine::storage::SetDataDirectory(*options.dataDir);
    if (options.seed) {
        engine::random::InitState(*options.seed);
        engine::random::SetEntropySeed(*options.seed);
    } else {
        engine::random::InitState(engine::random::EntropyU64());
    }
    VirtualClocks clocks;
    if (options.headless) clocks.Install();

    engine::Engine engine;
    platform::SdlFrontEnd frontEnd;
    if (!frontEnd.Init(options.headless)) {
        // Without a window the game would run unseen: say so and stop, unless no window was
        // asked for.
        if (!options.headless) {
            std::cerr << NoDisplayMessage(frontEnd.StartError()) << "\n";
            return 1;
        }
        engine::log::Errorf("The front end could not start ({}); running without drawing", frontEnd.StartError());
    } else {
        frontEnd.Attach(engine);
    }
    // After the front end started: it may have put handlers of its own in place.
    InstallQuitSignals();
    app::RegisterGameScenes(engine);
    Pellmora::World::TowerDefense::SetArenaStart(options.zone, options.wave);
    app::InstallStartupHooks();

    engine::Application::RunStartupHooks(engine::StartupPhase::BeforeFirstScene);
    engine.LoadSceneImmediate(options.scene ? options.scene->c_str() : app::FirstSceneName());
    engine::Application::RunStartupHooks(engine::StartupPhase::AfterFirstScene);

    using Clock = std::chrono::steady_clock;
    const auto frameBudget = std::chrono::duration<double>(1.0 / 60.0);
    auto last = Clock::now();
    int64_t frame = 0;
    while (!engine::Application::QuitRequested()) {
        if (quitSignal) {
            engine::log::Infof("Signal {} received; quitting", static_cast<int>(quitSignal));
            engine::Application::Quit();
            break;
        }
        if (options.frames && frame >= *options.frames) break;
        frontEnd.PumpInput();
        if (options.headless) {
            clocks.Advance(options.fixedDt);
            engine.Step(options.fixedDt);
        } else {
            auto now = Clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // A minimised game stands still, as a phone app in the background does.
            if (!engine::Application::IsPaused()) engine.Step(dt);
            frontEnd.Draw();
            auto spent = Clock::now() - now;
            if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
        }
        ++frame;
    }
    engine::Application::RunQuit();
    if (options.screenshot) {
        if (options.headless) frontEnd.Draw();
        if (!frontEnd.SaveScreenshot(*options.screenshot)) return 1;
    }
    frontEnd.Shutdown();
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
    engine::log::SetMinimumLevel(options.logLevel);
    if (options.checkData) return Pellmora::MasterDataCheck::Run(std::cout);
    return RunGame(options);
}
