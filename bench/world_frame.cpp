// One frame of the world screen while a wave is fought: the HUD, the battle presenter in its
// play state and the battlefield, with eight minions placed and a hundred attackers alive (the
// goal: under 0.5 ms a frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/LvEntity.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/storage/FileStore.h"
#include "sdk/FakeServices.h"
#include "world/WorldSceneBuilder.h"
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

namespace {

namespace TDP = Pellmora::World::TowerDefense::Presentation;
constexpr float FrameDt = 1.f / 60.f;

// Slow and too tough to fall, so the crowd stays on the field while frames are measured.
std::vector<Pellmora::World::TowerDefense::Domain::WaveEntity> Crowd(int count) {
    std::vector<Pellmora::World::TowerDefense::Domain::WaveEntity> rows;
    auto status = std::make_shared<Pellmora::Status>(0, 0, 1000000000, 1);
    for (int i = 0; i < count; ++i) {
        Pellmora::World::TowerDefense::Domain::WaveEntity e;
        e.Sequence = i + 1;
        e.Delay = i % 20;
        e.BossId = 500001 + static_cast<uint64_t>(i % 3);
        e.SpawnPosType = Pellmora::SpawnPosType::Alternate;
        e.Status = status;
        rows.push_back(e);
    }
    return rows;
}

void BM_WorldFrameWith100Attackers(benchmark::State& state) {
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    engine::random::InitState(5);
    engine::storage::ScopedStore store{std::make_shared<engine::storage::MemoryFileStore>()};
    Pellmora::SaveData::ResetForTests();
    {
        engine::Engine engine;
        auto fakes = sdk::FakeServices::Install();
        Pellmora::MasterManager::Instance().LoadMasters();
        Pellmora::SaveData::Initialize();
        const auto& minions = Pellmora::MasterManager::Instance().MinionMaster()->MinionList();
        for (int i = 0; i < 8 && i < static_cast<int>(minions.size()); ++i) {
            auto m = std::make_shared<Pellmora::SaveData::LvEntity>("bench-" + std::to_string(i), minions[i]->Id(), 1, 1);
            Pellmora::SaveData::Team::AddPossessionMinion(m);
            Pellmora::SaveData::Team::SetPlaceMinion(i, m);
        }
        // A wave other than a zone's first goes straight into play.
        Pellmora::SaveData::SetQuestStage(2);
        Pellmora::World::RegisterWorldScene(engine);
        engine.LoadSceneImmediate("World");
        auto* presenter = engine::Find("TowerDefensePresenter")->GetComponent<TDP::TowerDefensePresenter>();
        for (int i = 0; i < 600 && presenter->CurrentStateName() != "playState"; ++i) engine.Step(FrameDt);
        TDP::TowerDefenseView& view = *presenter->towerDefenseView;
        auto crowd = [&] {
            view.ReturnAttackersToObjectPoolIfExist();
            view.SetWaveEntity(Crowd(100));
            view.StartWave();
            for (int i = 0; i < 150; ++i) engine.Step(FrameDt);  // everyone on the field
        };
        crowd();
        int frames = 0;
        for (auto _ : state) {
            engine.Step(FrameDt);
            if (++frames % 300 == 0 || view.ReachGoal()) {
                state.PauseTiming();
                crowd();
                state.ResumeTiming();
            }
        }
        state.counters["attackers"] = static_cast<double>(view.AttackerAgents().size());
        state.counters["defenders"] = static_cast<double>(view.DefenderAgents().size());
        state.SetLabel(presenter->CurrentStateName());
    }
    Pellmora::SaveData::ResetForTests();
}

}  // namespace

BENCHMARK(BM_WorldFrameWith100Attackers)->Unit(benchmark::kMicrosecond);
