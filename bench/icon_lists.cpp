// The team screen's unit lists: filling a 256-cell list from a warm cell cache, sorting and
// handing it back (what opening a list costs), and making one new cell (what a preload spends
// per copy; it makes 4 a frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/LvEntity.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/FileStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "team/UIMinionItemListBehaviour.h"
#include "team/UnitIconCells.h"

namespace {

using namespace Pellmora;

// The store is declared ahead of the engine, so it is in place before the engine starts and goes
// after it. The raw pointers refer to objects living in that engine and are valid only as long as
// it is.
struct Scene {
    engine::storage::ScopedStore store{std::make_shared<engine::storage::MemoryFileStore>()};
    engine::Engine engine;
    engine::Object* canvas = nullptr;
    Team::CharacterIconFactory* factory = nullptr;
    Team::UIMinionItemListBehaviour* list = nullptr;
    std::vector<SaveData::LvEntityPtr> entities;

    explicit Scene(int cells) {
        engine::log::SetMinimumLevel(engine::log::Level::Error);
        SaveData::ResetForTests();
        MasterManager::Instance().LoadMasters();
        canvas = engine::Object::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        factory = Team::UnitIconCells::CreateCharacterIconFactory(canvas);
        factory->yieldCheckCountOnPreload = 0;
        // The task is let go, not awaited, and the fill benchmark never steps the engine, so the
        // cells must be made within this call for the cache to be warm.
        factory->PreloadAsync(cells).Forget();
        list = engine::Object::Create("List", canvas)->AddComponent<Team::UIMinionItemListBehaviour>();
        const uint64_t ids[] = {200001, 200002, 200003, 200004};
        // The values repeat every 60 entities, so a list of 256 gives the sort many ties to deal
        // with. Entity 37 gets id 200002, then 8 and 3.
        for (int i = 0; i < cells; ++i)
            entities.push_back(std::make_shared<SaveData::LvEntity>("own-" + std::to_string(i), ids[i % 4], 1 + i % 30,
                                                                    1 + i % 5));
    }
};

void BM_MinionListFillSortClear(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    Scene s(cells);
    for (auto _ : state) {
        for (const auto& e : s.entities) s.list->CreateWithAddToList(s.factory, e, nullptr);
        s.list->Sort(false, 0);
        // Clearing through the factory hands the cells back, so the next iteration fills from the
        // cache again.
        s.list->Clear(s.factory);
        s.list->ResetCountDic();
    }
    state.counters["cells"] = cells;
    state.counters["cached_after"] = s.factory->PreloadedCount();
}
BENCHMARK(BM_MinionListFillSortClear)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_NewMinionCell(benchmark::State& state) {
    // With nothing preloaded, and each cell destroyed instead of handed back, every call has to
    // make a new one.
    Scene s(0);
    for (auto _ : state) {
        auto* cell = s.factory->CreateOrGetFromCache({}, engine::Quat::Identity(), &s.canvas->GetTransform());
        benchmark::DoNotOptimize(cell);
        state.PauseTiming();
        engine::Destroy(&cell->GetObject());
        // A step of zero seconds lets the engine finish the destruction, untimed, so that dead
        // cells don't pile up over the iterations.
        s.engine.Step(0.f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewMinionCell)->Unit(benchmark::kMicrosecond);

}  // namespace
