// Opening a screen from the world as a player does, by taps on the HUD of a running world
// screen (headless, as the end-to-end tests play): the Quests dialog opened and closed
// (BM_QuestsOpen), the shop loaded and left (BM_ShopOpen), the team screen loaded and left
// (BM_TeamOpen).
//
// An open is timed from the tap until the screen can be used (the dialog has opened, the
// scene's back button takes a touch), counting only the CPU time of the engine's frames, not
// the driver's look-ups. The Time column is that figure per open, second and later opens;
// "first_ms" is the first open of the program, before anything was painted for it;
// "later_max_ms" the dearest later open; "worst_frame_ms" the dearest single frame of a later
// open (the hitch a player sees); "return_ms" the way back to the world; "pictures_kept" and
// "kept_mb" what the painted pictures' cache holds by then. The goal: every later
// open under 8 ms, the first under 16 ms. Under callgrind, PELLMORA_SCREEN_OPENS=2 and
// --toggle-collect='*World::FirstOpen*' --toggle-collect='*World::LaterOpen*' count the opens alone.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "art/PaintCache.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "world/dialogs/DialogBase.h"

namespace {

constexpr double MaxSeconds = 10;

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Cost {
    double ms = 0;
    double worstFrameMs = 0;
    int frames = 0;
};

[[noreturn]] void Fail(const std::string& what, const e2e::GameDriver& game) {
    std::fprintf(stderr, "screen_open: %s (%s)\non screen: %s\n", what.c_str(), game.LastProblem().c_str(),
                 game.VisibleTexts().c_str());
    std::exit(1);
}

// One world for the whole program, booted as the binary boots and with the battle's HUD up, so
// that a first open finds only what the world itself painted.
class World {
public:
    static World& Get() {
        static World world;
        return world;
    }
    e2e::GameDriver& Game() { return game_; }

    // Kept out of line so that callgrind can count each alone (--toggle-collect='*FirstOpen*').
    [[gnu::noipa]] Cost FirstOpen(const std::string& control, const std::function<bool()>& ready) {
        return TimedTap(control, ready);
    }
    [[gnu::noipa]] Cost LaterOpen(const std::string& control, const std::function<bool()>& ready) {
        return TimedTap(control, ready);
    }
    [[gnu::noipa]] Cost Leave(const std::string& control, const std::function<bool()>& ready) {
        return TimedTap(control, ready);
    }

private:
    // Taps the control and steps frames until ready holds, timing the frames.
    Cost TimedTap(const std::string& control, const std::function<bool()>& ready) {
        if (!game_.RunUntil([&] { return game_.IsTappable(control); }, MaxSeconds)) Fail(control + " is not tappable", game_);
        engine::ui::UpdateLayout();
        const engine::Vec2 at = engine::ui::ScreenCenterOf(*game_.Find(control));
        Cost cost;
        auto frame = [&] {
            const double t0 = ThreadCpuSeconds();
            game_.Step();
            const double ms = (ThreadCpuSeconds() - t0) * 1000;
            cost.ms += ms;
            cost.worstFrameMs = std::max(cost.worstFrameMs, ms);
            ++cost.frames;
        };
        engine::Input::FeedPointerMove(at);
        engine::Input::FeedPointerDown(at);
        frame();
        engine::Input::FeedPointerUp(at);
        frame();
        const int maxFrames = int(MaxSeconds / game_.FrameDt());
        while (!ready()) {
            if (cost.frames > maxFrames) Fail("what " + control + " opens never became ready", game_);
            frame();
        }
        return cost;
    }

    World() : game_(7) {
        engine::log::SetMinimumLevel(engine::log::Level::Error);
        game_.Boot("World");
        if (!game_.WaitForScene("World", MaxSeconds)) Fail("no world", game_);
        // The HUD comes up once the defenders' places are confirmed.
        if (!game_.TapWhenReady("RelocationMode/OkButton", MaxSeconds)) Fail("no relocation", game_);
        game_.RunSeconds(1.5);
    }
    e2e::GameDriver game_;
};

struct Screen {
    std::string button;                 // the HUD's control that opens it
    std::function<bool()> ready;        // the screen can be used
    std::string back;                   // its control that leads back
    std::function<bool()> gone;         // the world is back
};

// The first open of each screen is timed when its benchmark first runs.
void Measure(benchmark::State& state, const Screen& screen, Cost& first, bool& firstTaken) {
    World& world = World::Get();
    auto leave = [&] { return world.Leave(screen.back, screen.gone); };
    double returnMs = 0;
    int returns = 0;
    if (!firstTaken) {
        first = world.FirstOpen(screen.button, screen.ready);
        returnMs += leave().ms;
        ++returns;
        firstTaken = true;
    }
    Cost worst;
    double laterMax = 0, frames = 0;
    for (auto _ : state) {
        const Cost c = world.LaterOpen(screen.button, screen.ready);
        state.SetIterationTime(c.ms / 1000);
        laterMax = std::max(laterMax, c.ms);
        worst.worstFrameMs = std::max(worst.worstFrameMs, c.worstFrameMs);
        frames += c.frames;
        returnMs += leave().ms;
        ++returns;
    }
    state.counters["first_ms"] = first.ms;
    state.counters["first_worst_frame_ms"] = first.worstFrameMs;
    state.counters["later_max_ms"] = laterMax;
    state.counters["worst_frame_ms"] = worst.worstFrameMs;
    state.counters["frames"] = frames / double(std::max<int64_t>(1, state.iterations()));
    state.counters["return_ms"] = returnMs / std::max(1, returns);
    const art::PaintCache::Stats painted = art::PaintCache::Instance().GetStats();
    state.counters["pictures_kept"] = double(painted.pictures);
    state.counters["kept_mb"] = double(painted.bytes) / double(1 << 20);
}

bool Opened(const e2e::GameDriver& game, const char* dialog) {
    auto* d = game.FindComponent<Pellmora::World::DialogBase>(dialog);
    return d && d->IsOpened();
}

void BM_QuestsOpen(benchmark::State& state) {
    static Cost first;
    static bool taken = false;
    e2e::GameDriver& game = World::Get().Game();
    Screen quests{"AchievementButton", [&] { return Opened(game, "AchievementDialog"); }, "AchievementDialog/Panel/CloseButton",
                  [&] { return !game.Find("AchievementDialog") && game.IsTappable("AchievementButton"); }};
    Measure(state, quests, first, taken);
}

void BM_ShopOpen(benchmark::State& state) {
    static Cost first;
    static bool taken = false;
    e2e::GameDriver& game = World::Get().Game();
    Screen shop{"ShopButton", [&] { return game.IsSceneLoaded("Shop") && game.IsTappable("BackButton"); },
                "BackButton", [&] { return !game.IsSceneLoaded("Shop") && game.IsTappable("ShopButton"); }};
    Measure(state, shop, first, taken);
}

void BM_TeamOpen(benchmark::State& state) {
    static Cost first;
    static bool taken = false;
    e2e::GameDriver& game = World::Get().Game();
    Screen team{"TeamButton", [&] { return game.IsSceneLoaded("TeamUI") && game.IsTappable("ButtonBack"); }, "ButtonBack",
                [&] { return !game.IsSceneLoaded("TeamUI") && game.IsTappable("TeamButton"); }};
    Measure(state, team, first, taken);
}

// Later opens a benchmark times: 20, or PELLMORA_SCREEN_OPENS.
int OpensToTime() {
    const char* n = std::getenv("PELLMORA_SCREEN_OPENS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 20;
}

}  // namespace

BENCHMARK(BM_QuestsOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(OpensToTime());
BENCHMARK(BM_ShopOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(OpensToTime());
BENCHMARK(BM_TeamOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(OpensToTime());
