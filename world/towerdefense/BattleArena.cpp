/*
 * Plays tower defence waves one after another with no player and keeps a log of what happened. The
 * scene builder loads the tables, builds the field and hands its view and camera to the arena.
 * Start restores the progress, subscribes to the view's events and launches Run, a coroutine that
 * feeds a wave to the view, waits for its end, counts the result and settles the next position.
 * The wanted start position travels through two variables, so it has to be set before Start runs.
 */
#include "world/towerdefense/BattleArena.h"

#include <algorithm>

#include <fmt/format.h>
#include <functional>

#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "world/towerdefense/BattleArenaContent.h"

namespace Pellmora::World::TowerDefense {

namespace {
// Start reads these without clearing them, so a chosen position holds for later arenas too, until
// SetArenaStart replaces it.
std::optional<int> startZone;
std::optional<int> startWave;
}  // namespace

void SetArenaStart(std::optional<int> zone, std::optional<int> wave) {
    startZone = zone;
    startWave = wave;
}

void BuildBattleArenaScene() {
    auto& mm = MasterManager::Instance();
    // BuildField takes the agent templates and the zone count from the masters, so they have to be
    // loaded first.
    if (!mm.WaveMaster() || mm.WaveMaster()->WaveDataList().empty()) mm.LoadMasters();
    if (!SaveData::IsInitialized()) SaveData::Initialize();
    BattleArenaContent::Field field = BattleArenaContent::BuildField(BattleArenaContent::SharedPoolService());
    engine::Object* o = engine::Object::Create("BattleArena");
    auto* arena = o->AddComponent<BattleArena>();
    arena->view = field.view;
    arena->camera = field.camera;
}

void RegisterBattleArenaScene(engine::Engine& engine) {
    engine.RegisterScene(BattleArenaSceneName, [](engine::Scene&) { BuildBattleArenaScene(); });
}

void BattleArena::Note(const std::string& line) {
    eventLog_.push_back(fmt::format("{} {}", engine::Engine::Current().Time().frameCount, line));
}

void BattleArena::Start() {
    if (!view) return;
    model_ = std::make_unique<Domain::TowerDefenseModel>();
    model_->RestoreZone();
    if (startZone || startWave) {
        // RestoreZone has to come before this, since an unset part falls back to the current
        // progress: with zone 3 restored and only wave 5 given, the arena starts at 3-5.
        model_->SetProgress(startZone.value_or(model_->Current().Zone), startWave.value_or(model_->Current().Wave));
    }
    view->Initialize();
    if (camera) view->UpdateSpawnPosition(*camera);
    view->OnSpawnAsObservable()
        .Subscribe([this](Presentation::AttackerAgent* a) {
            engine::Vec3 p = a->Position();
            Note(fmt::format("spawn {} hp {} at {:.2f},{:.2f}", a->Id(), a->Entity().currentHp, p.x, p.z));
            a->OnLogicalDeadAsObservable()
                .Subscribe([this, a](const Domain::AgentEntity& e) {
                    engine::Vec3 q = a->Position();
                    Note(fmt::format("dead {} hp {} at {:.2f},{:.2f}", e.id, e.currentHp, q.x, q.z));
                })
                .AddTo(a->Disposables);
        })
        .AddTo(subscriptions_);
    view->OnBossWarningBeginAsObservable().Subscribe([this] { Note("boss warning"); }).AddTo(subscriptions_);
    view->OnDefeatAsObservable().Subscribe([this] { Note("goal reached"); }).AddTo(subscriptions_);
    running_ = true;
    Run(engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

void BattleArena::OnDestroy() { subscriptions_.Dispose(); }

engine::task::Task<void> BattleArena::Run(engine::task::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        Domain::Progress pos = model_->Current();
        model_->UpdateDefenderEntities();
        std::vector<Domain::AgentEntity> defenders = model_->DefenderEntities();
        // The factor scales this wave's copy, not the model's entities, so it does not compound
        // from wave to wave. The cast drops the fraction: 25 at 0.5 gives 12.
        for (auto& d : defenders)
            d.defaultStatus.atk = static_cast<int64_t>(static_cast<double>(d.defaultStatus.atk) * defenderAttackFactor);
        view->UpdateDefenders(defenders);
        view->SetMapPattern(pos.Zone);
        std::vector<Domain::WaveEntity> rows;
        if (!model_->TryGetWaveData(rows) || rows.empty()) {
            engine::log::Errorf("wave {}-{} has no attackers; the arena stops", pos.Zone, pos.Wave);
            running_ = false;
            co_return;
        }
        Note(fmt::format("wave {}-{} start, {} attackers", pos.Zone, pos.Wave, rows.size()));
        view->SetWaveEntity(std::move(rows));
        view->StartWave();
        std::function<bool()> waveOver = [this] {
            return view->ReachGoal() || (view->IsAllAttackerDead() && view->ReadyNextWave());
        };
        co_await engine::task::WaitUntil(waveOver, token);
        bool defeated = view->ReachGoal();
        std::string line = fmt::format("wave {}-{} {}", pos.Zone, pos.Wave, defeated ? "defeated" : "cleared");
        engine::log::Info(line);
        Note(line);
        if (defeated) ++defeated_; else ++cleared_;
        co_await engine::task::Delay(pauseBetweenWaves, token);
        view->ReturnAttackersToObjectPoolIfExist();
        size_t rented = view->objectPoolService ? view->objectPoolService->RentCount() : 0;
        // The attackers went back just above, so whatever exceeds the placed defenders was not
        // returned: 10 rented with 9 placed gives 1. The min keeps the unsigned difference from
        // wrapping when fewer are rented than placed.
        rentedBetweenWaves_ = std::max(rentedBetweenWaves_, rented - std::min(rented, view->DefenderAgents().size()));
        if (!defeated) model_->IncrementProgress();
    }
}

}  // namespace Pellmora::World::TowerDefense
