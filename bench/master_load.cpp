// Loading every master table against nlohmann-json parsing the same bytes alone. The loader
// should stay within 1.4 times the bare parse; "load_over_parse" on the Load line says how it
// does by the wall clock, "load_over_parse_cpu" by this thread's processor time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace {

// Every table the loader reads, in its order.
std::vector<std::string> TablePaths() {
    auto& m = Pellmora::MasterManager::Instance();
    std::vector<std::string> paths = m.GrowUpMasters().PathTableInResources();
    for (const auto& p : m.CostMasters().PathTableInResources()) paths.push_back(p);
    for (const auto& p : m.RankMasters().PathTableInResources()) paths.push_back(p);
    for (const char* p : {"Resources", "Heroes", "Equips", "Minions", "Tutorial", "OfflineEarning", "Quest", "Boss",
                          "BossBattle", "PlayerLv", "Merge", "Gacha", "Achievement", "AchievementReward", "Waves"})
        paths.push_back(std::string("MasterData/") + p);
    return paths;
}

std::vector<std::string> TableTexts() {
    std::vector<std::string> texts;
    for (const auto& path : TablePaths()) {
        std::string error;
        if (auto t = Pellmora::MasterResources::LoadText(path, &error)) texts.push_back(std::move(*t));
    }
    return texts;
}

void BM_ParseMasterTables(benchmark::State& state) {
    const auto texts = TableTexts();
    size_t bytes = 0;
    for (const auto& t : texts) bytes += t.size();
    for (auto _ : state)
        for (const auto& t : texts) benchmark::DoNotOptimize(nlohmann::json::parse(t));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["tables"] = static_cast<double>(texts.size());
}

// The processor time of this thread: on a shared machine the wall clock also counts the
// time other programs had the processor.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_LoadMasterTables(benchmark::State& state) {
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    const auto texts = TableTexts();
    // The bare parse is timed in the same iterations, so that both figures see the same
    // machine load and the same state of the allocator.
    double loadSeconds = 0, parseSeconds = 0, loadCpu = 0, parseCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto start = std::chrono::steady_clock::now();
        double cpuStart = ThreadSeconds();
        for (const auto& t : texts) benchmark::DoNotOptimize(nlohmann::json::parse(t));
        parseCpu += ThreadSeconds() - cpuStart;
        parseSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The game loads once, into an empty manager.
        Pellmora::MasterManager::Instance().Clear();
        state.ResumeTiming();
        start = std::chrono::steady_clock::now();
        cpuStart = ThreadSeconds();
        Pellmora::MasterManager::Instance().LoadMasters();
        loadCpu += ThreadSeconds() - cpuStart;
        loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadSeconds / n * 1000.0;
    state.counters["parse_ms"] = parseSeconds / n * 1000.0;
    state.counters["load_over_parse"] = loadSeconds / parseSeconds;
    state.counters["load_over_parse_cpu"] = loadCpu / parseCpu;
    engine::log::SetMinimumLevel(engine::log::Level::Debug);
}

}  // namespace

BENCHMARK(BM_ParseMasterTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMasterTables)->Unit(benchmark::kMillisecond);
