// The tower-defense battle's cost. BM_WaveOf200Attackers: one frame of a field with 200
// walking attackers against 9 defenders (the goal: under 0.5 ms a frame). BM_WholeZoneHeadless:
// the 30 waves of zone 1 of the game's tables through the arena, headless at 60 frames a second
// of game time; "sim_per_wall" is simulated seconds per wall-clock second (the goal: over 500).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/MasterManager.h"
#include "data/LvEntity.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/storage/FileStore.h"
#include "world/towerdefense/BattleArena.h"
#include "world/towerdefense/BattleArenaContent.h"

namespace {

namespace TD = Pellmora::World::TowerDefense;
constexpr float FrameDt = 1.f / 60.f;

// A fresh game for one benchmark run. The store and the engine are members, so both exist before
// the constructor body loads tables and save data, and both still exist when the destructor resets
// the save. The store is declared first so that it outlives the engine.
struct Boot {
    Boot() {
        engine::log::SetMinimumLevel(engine::log::Level::Error);
        // A fixed seed gives every run the same random sequence.
        engine::random::InitState(5);
        Pellmora::SaveData::ResetForTests();
        Pellmora::MasterManager::Instance().LoadMasters();
        Pellmora::SaveData::Initialize();
    }
    ~Boot() { Pellmora::SaveData::ResetForTests(); }
    engine::storage::ScopedStore store{std::make_shared<engine::storage::MemoryFileStore>()};
    engine::Engine engine;
};

std::vector<TD::Domain::WaveEntity> Rows(int count) {
    std::vector<TD::Domain::WaveEntity> rows;
    // One status serves all the rows instead of one being made for each.
    auto status = std::make_shared<Pellmora::Status>(0, 0, 1000000000, 1);
    for (int i = 0; i < count; ++i) {
        TD::Domain::WaveEntity e;
        e.Sequence = i + 1;
        e.Delay = i % 20;  // they enter over two seconds, in a crowd, and walk slowly
        e.BossId = 500001 + static_cast<uint64_t>(i % 3);
        e.SpawnPosType = Pellmora::SpawnPosType::Alternate;
        e.Status = status;
        rows.push_back(e);
    }
    return rows;
}

void BM_WaveOf200Attackers(benchmark::State& state) {
    Boot boot;
    auto field = TD::BattleArenaContent::BuildField(TD::BattleArenaContent::SharedPoolService());
    auto* view = field.view;
    view->Initialize();
    view->UpdateSpawnPosition(*field.camera);
    std::vector<TD::Domain::AgentEntity> defenders;
    const uint64_t ids[9] = {200001, 200002, 200003, 200004, 200005, 200006, 200007, 100001, 200008};
    for (uint64_t id : ids) {
        TD::Domain::AgentEntity e(id, Pellmora::Status(10, 0, 100, 0), Pellmora::AttackRange::Close);
        // An id without a pool becomes an empty entity, which keeps the list at nine places.
        if (!view->objectPoolService->HasDefenderPool(id)) e = {};
        defenders.push_back(e);
    }
    view->UpdateDefenders(defenders);
    // Puts the field back to a full crowd: old attackers return to the pool, a new wave starts,
    // and 150 steps (2.5 seconds of game time) let it walk in. It runs before the timed loop or
    // with the timer paused, so its cost is not measured.
    auto start = [&] {
        view->ReturnAttackersToObjectPoolIfExist();
        view->SetWaveEntity(Rows(200));
        view->StartWave();
        for (int i = 0; i < 150; ++i) boot.engine.Step(FrameDt);  // everyone on the field
    };
    start();
    int frames = 0;
    for (auto _ : state) {
        boot.engine.Step(FrameDt);
        // Restarts every 300 frames, or sooner if the goal is reached, so the timed frames keep a
        // crowd to work on. An early restart does not reset the count: after one at frame 290 the
        // next still comes at 300.
        if (++frames % 300 == 0 || view->ReachGoal()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
    size_t components = 0;
    // The object list can hold null entries, which are skipped.
    for (const auto& o : boot.engine.Objects())
        if (o) components += o->Components().size();
    state.counters["objects"] = static_cast<double>(boot.engine.ObjectCount());
    state.counters["components"] = static_cast<double>(components);
    state.counters["attackers"] = static_cast<double>(view->AttackerAgents().size());
    state.counters["defenders"] = static_cast<double>(view->DefenderAgents().size());
}

// Plays the zone from a new Boot in each iteration. Its own clock covers only the stepping loop,
// so sim_per_wall leaves out loading, while the time the library reports includes it.
void BM_WholeZoneHeadless(benchmark::State& state) {
    double simulated = 0, wall = 0;
    int waves = 0;
    for (auto _ : state) {
        Boot boot;
        // A full team on the eight minion places.
        const auto& minions = Pellmora::MasterManager::Instance().MinionMaster()->MinionList();
        // A table with fewer than eight minions fills only as many places as it has.
        for (int i = 0; i < 8 && i < static_cast<int>(minions.size()); ++i) {
            auto m = std::make_shared<Pellmora::SaveData::LvEntity>("bench-" + std::to_string(i), minions[i]->Id(), 1, 1);
            Pellmora::SaveData::Team::AddPossessionMinion(m);
            Pellmora::SaveData::Team::SetPlaceMinion(i, m);
        }
        TD::SetArenaStart(1, 1);
        TD::RegisterBattleArenaScene(boot.engine);
        boot.engine.LoadSceneImmediate(TD::BattleArenaSceneName);
        auto* arena = engine::Find("BattleArena")->GetComponent<TD::BattleArena>();
        arena->defenderAttackFactor = 40;  // strong enough to clear every wave at the first try
        // The highest wave number in zone 1 is the number of clears to wait for; with no rows it
        // stays 0 and the loop below never steps.
        int zoneWaves = 0;
        for (const auto& row : Pellmora::MasterManager::Instance().WaveMaster()->WaveDataList())
            if (row->Zone() == 1) zoneWaves = std::max(zoneWaves, row->Wave());
        auto t0 = std::chrono::steady_clock::now();
        double sim0 = boot.engine.Time().time;
        // Stops when enough waves are cleared or the arena no longer runs. Running is not
        // consulted until the frame count reaches 2, which gives the arena time to start. The cap
        // of 2,000,000 frames, about nine hours of game time, ends a battle that would never
        // finish.
        while (arena->ClearedCount() < zoneWaves && (boot.engine.Time().frameCount < 2 || arena->Running()) &&
               boot.engine.Time().frameCount < 2000000)
            boot.engine.Step(FrameDt);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += boot.engine.Time().time - sim0;
        // Defeats count too, so a figure above the zone's wave count means some waves were lost.
        waves += arena->ClearedCount() + arena->DefeatedCount();
        // The start is set outside the Boot, so it is cleared by hand before the next user.
        TD::SetArenaStart(std::nullopt, std::nullopt);
    }
    state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0;
    state.counters["waves"] = static_cast<double>(waves) / static_cast<double>(state.iterations());
    state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_WaveOf200Attackers)->Unit(benchmark::kMicrosecond);
// One pass is fixed here, since the library would otherwise choose how often to repeat a whole
// zone.
BENCHMARK(BM_WholeZoneHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);
