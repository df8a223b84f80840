// Cost of a step of the UI-heavy screens, built as the game builds them: the team screen and
// the shop with nothing changing (BM_TeamUnchangedStep, BM_ShopUnchangedStep), and the team
// screen with one widget moved before each step (BM_TeamOneWidgetMovedStep); and reading the
// roots of every scene on the team screen, as a test driver looking for a control does
// (BM_TeamRootObjects).
// "ratio_to_world_step" compares each with a step of the world screen whose battle is switched
// off (its HUD and an idle field), measured in the same run (the goal: an unchanged team step
// under 0.15 ms and no dearer than the world's).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/storage/FileStore.h"
#include "engine/ui/RectTransform.h"
#include "sdk/FakeServices.h"
#include "shop/application/ShopSceneBuilder.h"
#include "team/TeamSceneBuilder.h"
#include "world/WorldSceneBuilder.h"

namespace {

constexpr float FrameDt = 1.f / 60.f;
constexpr int SettleFrames = 600;  // openings, fades and first layouts are over

// A fresh game with one scene loaded on its own and settled.
struct Screen {
    explicit Screen(const std::string& scene) {
        engine::log::SetMinimumLevel(engine::log::Level::Error);
        engine::random::InitState(5);
        Pellmora::SaveData::ResetForTests();
        Pellmora::MasterManager::Instance().LoadMasters();
        Pellmora::SaveData::Initialize();
        Pellmora::World::RegisterWorldScene(engine);
        Pellmora::Team::RegisterTeamScene(engine);
        Pellmora::Shop::Application::RegisterShopScene(engine);
        engine.LoadSceneImmediate(scene);
    }
    ~Screen() { Pellmora::SaveData::ResetForTests(); }
    void Settle() {
        for (int i = 0; i < SettleFrames; ++i) engine.Step(FrameDt);
    }
    engine::storage::ScopedStore store{std::make_shared<engine::storage::MemoryFileStore>()};
    engine::Engine engine;
    sdk::FakeServices fakes = sdk::FakeServices::Install();
};

double SecondsPerStep(Screen& screen, int steps, const std::function<void()>& before = {}) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        if (before) before();
        screen.engine.Step(FrameDt);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / steps;
}

// The world screen's step with its battle switched off, measured once.
double WorldStepSeconds() {
    static const double seconds = [] {
        Screen world("World");
        if (engine::Object* presenter = engine::Find("TowerDefensePresenter")) presenter->SetActive(false);
        world.Settle();
        return SecondsPerStep(world, 2000);
    }();
    return seconds;
}

void Measure(benchmark::State& state, Screen& screen, const std::function<void()>& before = {}) {
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (before) before();
        screen.engine.Step(FrameDt);
    }
    double step = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                  static_cast<double>(state.iterations());
    size_t rects = 0;
    for (const auto& o : screen.engine.Objects())
        if (o && o->GetComponent<engine::RectTransform>()) ++rects;
    state.counters["rect_transforms"] = static_cast<double>(rects);
    state.counters["ratio_to_world_step"] = step / WorldStepSeconds();
}

void BM_TeamUnchangedStep(benchmark::State& state) {
    WorldStepSeconds();
    Screen team("TeamUI");
    team.Settle();
    Measure(state, team);
}
BENCHMARK(BM_TeamUnchangedStep)->Unit(benchmark::kMicrosecond);

void BM_ShopUnchangedStep(benchmark::State& state) {
    WorldStepSeconds();
    Screen shop("Shop");
    shop.Settle();
    Measure(state, shop);
}
BENCHMARK(BM_ShopUnchangedStep)->Unit(benchmark::kMicrosecond);

// The deepest active widget of the team screen moves a pixel to and fro.
void BM_TeamOneWidgetMovedStep(benchmark::State& state) {
    WorldStepSeconds();
    Screen team("TeamUI");
    team.Settle();
    engine::RectTransform* widget = nullptr;
    int deepest = -1;
    for (const auto& o : team.engine.Objects()) {
        if (!o || !o->ActiveInHierarchy()) continue;
        auto* rt = o->GetComponent<engine::RectTransform>();
        int depth = 0;
        for (engine::Object* p = o->Parent(); p; p = p->Parent()) ++depth;
        if (rt && depth > deepest) {
            deepest = depth;
            widget = rt;
        }
    }
    if (!widget) {
        state.SkipWithError("the team screen has no widget");
        return;
    }
    float dx = 1;
    Measure(state, team, [&] {
        widget->SetAnchoredPosition(widget->AnchoredPosition() + engine::Vec2{dx, 0});
        dx = -dx;
    });
}
BENCHMARK(BM_TeamOneWidgetMovedStep)->Unit(benchmark::kMicrosecond);

void BM_TeamRootObjects(benchmark::State& state) {
    Screen team("TeamUI");
    team.Settle();
    size_t roots = 0;
    for (auto _ : state) {
        roots = 0;
        for (engine::Scene* s : team.engine.LoadedScenes()) roots += s->RootObjects().size();
        roots += team.engine.PersistentScene().RootObjects().size();
        benchmark::DoNotOptimize(roots);
    }
    state.counters["objects"] = static_cast<double>(team.engine.ObjectCount());
    state.counters["roots"] = static_cast<double>(roots);
}
BENCHMARK(BM_TeamRootObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
