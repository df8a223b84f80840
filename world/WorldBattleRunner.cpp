/*
 * Fights the waves in a coroutine and holds the battle still while something lies over it. Start
 * restores the position, subscribes to dialogs and scene changes, then launches Run. The
 * subscriptions keep openDialogs_ and overWorld_ up to date; ApplyPause turns the two into one
 * pause or resume of the view and the boss warning, and Run checks them before each wave.
 */
#include "world/WorldBattleRunner.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "shell/SceneManager.h"
#include "world/WorldUI.h"

namespace Pellmora::World {

void WorldBattleRunner::Start() {
    // Without a view nothing is set up, and Model() stays null.
    if (!view) return;
    model_ = std::make_unique<TowerDefense::Domain::TowerDefenseModel>();
    model_->RestoreZone();
    view->Initialize();
    if (camera) view->UpdateSpawnPosition(*camera);

    if (WorldUI* ui = worldUI.Get()) {
        engine::task::CancellationToken token = engine::task::GetCancellationTokenOnDestroy(*this);
        ui->OnCreateAsObservable()
            .Subscribe([this, token](const std::pair<WorldDialogType, DialogBase*>& created) {
                // A minion's detail is looked at while the battle goes on.
                if (created.first == WorldDialogType::MinionDetail || !created.second) return;
                ++openDialogs_;
                ApplyPause();
                // A dialog closed without announcing it (or destroyed with the screen) still
                // counts as closed, so the battle cannot stay paused for good.
                auto counted = std::make_shared<bool>(false);
                // Both the close event and the dialog's destruction lead here, and the shared flag
                // lets only the first count. With two dialogs open, one that closed and was then
                // destroyed would otherwise take the count from 2 to 0 and resume the battle under
                // the other.
                auto closed = [this, token, counted] {
                    if (*counted) return;
                    *counted = true;
                    ResumeNextFrame(token).Forget();
                };
                created.second->OnCloseAsObservable().Subscribe(closed).AddTo(subscriptions_);
                // The dialog may outlive the runner, so its destroy hook checks a handle before
                // closed touches this.
                engine::Handle<WorldBattleRunner> self(this);
                created.second->GetObject().OnDestroyed([self, closed] {
                    if (self.Get()) closed();
                });
            })
            .AddTo(subscriptions_);
        view->OnBossWarningBeginAsObservable()
            .Subscribe([this] {
                if (WorldUI* hud = worldUI.Get()) hud->ShowBossWarning();
            })
            .AddTo(subscriptions_);
    }
    SceneManager::OnBeforeLoadSceneAsObservable()
        .Subscribe([this](SceneID id) {
            if (id != SceneID::Shop && id != SceneID::TeamUI) return;
            overWorld_ = true;
            ApplyPause();
            if (WorldUI* ui = worldUI.Get()) ui->HideAnimatedUI(false);
            ReturnIfNotLoaded(id, engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
        })
        .AddTo(subscriptions_);
    SceneManager::OnActiveSceneChangedAsObservable()
        .Subscribe([this](const SceneManager::ActiveSceneChange& change) {
            // Only a return to the runner's own scene, after the shop or team screen raised the
            // flag, ends the pause.
            if (!overWorld_ || change.newScene != GetObject().GetScene()) return;
            overWorld_ = false;
            // The team may have changed over there.
            model_->UpdateDefenderEntities();
            view->UpdateDefenders(model_->DefenderEntities());
            if (WorldUI* ui = worldUI.Get()) ui->ShowAnimatedUI(true);
            // A dialog may still be open, in which case the battle stays paused.
            ApplyPause();
        })
        .AddTo(subscriptions_);

    Run(engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

void WorldBattleRunner::OnDestroy() { subscriptions_.Dispose(); }

engine::task::Task<void> WorldBattleRunner::ReturnIfNotLoaded(SceneID id, engine::task::CancellationToken token) {
    co_await engine::task::WaitUntil([] { return !SceneManager::IsLoadInFlight(); }, token);
    // Either the world is already active again, or the screen did load and the active scene
    // handler will end the pause.
    if (!overWorld_ || SceneManager::GetLoadedSceneById(id)) co_return;
    // The screen never came (it failed to load): the world carries on as it was.
    overWorld_ = false;
    if (WorldUI* ui = worldUI.Get()) ui->ShowAnimatedUI(true);
    ApplyPause();
}

engine::task::Task<void> WorldBattleRunner::ResumeNextFrame(engine::task::CancellationToken token) {
    co_await engine::task::NextFrame(token);
    // Kept at zero or above: from -1, the next dialog would only bring the count to 0 and the
    // battle would not pause.
    openDialogs_ = std::max(0, openDialogs_ - 1);
    ApplyPause();
}

void WorldBattleRunner::ApplyPause() {
    const bool pause = IsPaused();
    // Acts only on a change, so a second dialog over the first does not pause the view again.
    if (pause == viewPaused_ || !view) return;
    viewPaused_ = pause;
    WorldUI* ui = worldUI.Get();
    if (pause) {
        view->Pause();
        if (ui) ui->PauseBossWarning();
    } else {
        view->Resume();
        if (ui) ui->ResumeBossWarning();
    }
}

void WorldBattleRunner::ShowPosition() {
    WorldUI* ui = worldUI.Get();
    if (!ui) return;
    const auto& pos = model_->Current();
    ui->SetZone(pos.Zone);
    ui->SetWave(pos.Wave);
    ui->SetProgress(model_->WaveProgress());
}

engine::task::Task<void> WorldBattleRunner::Run(engine::task::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        // This holds back only the start of a wave; once one is running, the pause works through
        // the view.
        co_await engine::task::WaitUntil([this] { return !IsPaused(); }, token);
        model_->UpdateDefenderEntities();
        view->UpdateDefenders(model_->DefenderEntities());
        view->SetMapPattern(model_->Current().Zone);
        ShowPosition();
        std::vector<TowerDefense::Domain::WaveEntity> rows;
        if (!model_->TryGetWaveData(rows) || rows.empty()) {
            engine::log::Errorf("wave {} has no attackers; the battle stops", model_->Current().ToString());
            co_return;
        }
        view->SetWaveEntity(std::move(rows));
        view->StartWave();
        co_await engine::task::WaitUntil(
            [this] { return view->ReachGoal() || (view->IsAllAttackerDead() && view->ReadyNextWave()); }, token);
        // Read once, before the attackers are returned to the pool, so that the reward and the
        // progress below follow the same result.
        const bool defeated = view->ReachGoal();
        if (!defeated) {
            // Applied while the model still stands on the cleared wave, since IncrementProgress
            // comes only at the end of the turn.
            model_->ApplyEveryReward();
            if (WorldUI* ui = worldUI.Get()) {
                ui->PlayGetEveyCoin();
                ui->ShakeStageNumber();
            }
        }
        co_await engine::task::Delay(pauseBetweenWaves, token);
        view->ReturnAttackersToObjectPoolIfExist();
        // After a defeat the position stays, so the next turn asks for the same wave again.
        if (!defeated) model_->IncrementProgress();
    }
}

}  // namespace Pellmora::World
