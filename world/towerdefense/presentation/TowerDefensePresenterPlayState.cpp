// playState: a wave is fought. Taps on the places and the edit button open edit mode, a
// defeat leads to defeatState, and the last attacker down to completeState.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

#include "data/SaveDataTutorial.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/rx/FrameStreams.h"
#include "shell/HapticManager.h"
#include "world/WorldUI.h"

namespace Pellmora::World::TowerDefense::Presentation {

namespace {

constexpr double CompleteDelaySeconds = 1.0;

}  // namespace

void TowerDefensePresenter::EnterPlay() {
    isBestScore = model->IsBestScore();
    if (isBestScore) model->UpdateBestProgress();

    if (WorldUI* ui = worldUI.Get())
        ui->OnEditModeClickAsObservable().Subscribe([this] { OnEditButton(); }).AddTo(stateMachineDisposable);

    SetTapHandlerEnabled(true);
    PlaceTaps()
        .Subscribe([this](const std::pair<int32_t, int32_t>& tap) {
            if (IsActiveWorldTutorial()) return;
            const auto [place, minionIndex] = tap;
            if (minionIndex != -1 && !model->IsPlacedIndex(minionIndex) && !model->HasMinionAndPlaceToSet()) return;
            enhanceStateContext = tap;
            Vantorel::Ossery::Haptics::HapticManager::Play(Vantorel::Ossery::Haptics::HapticType::MediumImpact);
            ChangeState(enhanceState);
        })
        .AddTo(stateMachineDisposable);

    towerDefenseView->OnBossWarningBeginAsObservable()
        .Subscribe([this] {
            if (WorldUI* ui = worldUI.Get()) ui->ShowBossWarning();
        })
        .AddTo(stateMachineDisposable);
    towerDefenseView->OnDefeatAsObservable().Subscribe([this] { ChangeState(defeatState); }).AddTo(stateMachineDisposable);

    // The tutorial's second edit: nothing runs until the player opens edit mode.
    if (IsNext(TutorialId::TdWorldTapToEditButton2)) return;

    if (PreviousIs(restoreState) || PreviousIs(prepareState) || PreviousIs(prepareRetryState) || PreviousIs(relocationState)) {
        StartNewWave();
        if (!IsCurrent(playState)) return;  // no wave to play here
    }

    engine::rx::EveryUpdate()
        .Where([this](const engine::rx::Unit&) { return towerDefenseView->IsAllAttackerDead(); })
        .First()
        .Subscribe([this] { AfterSeconds(CompleteDelaySeconds, [this] { ChangeState(completeState); }); })
        .AddTo(stateMachineDisposable);
}

void TowerDefensePresenter::StartNewWave() {
    const Domain::Progress& at = model->Current();
    if (WorldUI* ui = worldUI.Get()) {
        ui->SetZone(at.Zone);
        ui->SetWave(at.Wave);
        ui->SetProgress(model->WaveProgress());
    }
    towerDefenseView->SetMapPattern(at.Zone);
    // The tutorial's fights, and their replays after a defeat (the first one's continues past
    // its stop, so only a replay starts it anew at 700131).
    const bool tutorialWave = IsNext(TutorialId::TdWorldComingFirstEnemy) || IsNext(TutorialId::TdWorldLetsDefeatFirstEnemy) ||
                              IsNext(TutorialId::TdWorldLetsDefeat3Enemies);
    std::vector<Domain::WaveEntity> rows;
    if (tutorialWave) rows = model->GetTutorialWaveData();
    else model->TryGetWaveData(rows);
    if (rows.empty()) {
        // A position the tables hold no attackers for (logged by the model) is passed over
        // rather than played for ever; a table without any wave stops the battle.
        if (++emptyWaves_ > 1000) {
            engine::log::Error("TowerDefensePresenter: no wave of the tables has attackers; the battle stops");
            return;
        }
        model->IncrementProgress();
        AfterFrame([this] { ChangeState(restoreState); });
        return;
    }
    emptyWaves_ = 0;
    towerDefenseView->SetWaveEntity(std::move(rows));
    towerDefenseView->SetTutorialWave(tutorialWave);
    towerDefenseView->StartWave();
    if (IsNext(TutorialId::TdWorldComingFirstEnemy)) WatchFirstTutorialAttacker();
}

void TowerDefensePresenter::WatchFirstTutorialAttacker() {
    towerDefenseView->OnReachNextWayPointAsObservable()
        .Where([](AttackerAgent*) { return IsNext(TutorialId::TdWorldComingFirstEnemy); })
        .First()
        .Subscribe([this](AttackerAgent* attacker) {
            if (attacker) {
                attacker->StopMoving();
                if (attacker->agentAnimator) attacker->agentAnimator->Pause();
            }
            GoToTutorial(TutorialId::TdWorldAboutTowerDefense);
            // From the next frame on, so the touch must come after the explanation appeared.
            engine::rx::EveryUpdate()
                .Where([](const engine::rx::Unit&) { return engine::Input::GetMouseButton(0); })
                .First()
                .Subscribe([this] {
                    SetHudActive(true);
                    ShowHud(false);
                    HideTutorialHudParts();
                    GoToTutorial(TutorialId::TdWorldTapToEditButton1);
                })
                .AddTo(stateMachineDisposable);
        })
        .AddTo(stateMachineDisposable);
}

void TowerDefensePresenter::OnEditButton() {
    // The step that follows is read before the state changes, since leaving this state drops
    // the subscriptions that would otherwise move the tutorial on.
    TutorialId follow = TutorialId::None;
    if (IsNext(TutorialId::TdWorldTapToEditButton1)) follow = TutorialId::TdWorldRelocateMode;
    else if (IsNext(TutorialId::TdWorldTapToEditButton2)) follow = TutorialId::TdWorldTapToUpgradeButton;
    else if (IsNext(TutorialId::TdWorldTapToEditButton3)) follow = TutorialId::TdWorldTapToLayoutAgainButton;
    enhanceStateContext.reset();
    ChangeState(enhanceState);
    if (follow != TutorialId::None) GoToTutorial(follow);
}

void TowerDefensePresenter::ExitPlay() {
    SetTapHandlerEnabled(false);
    stateMachineDisposable.Clear();
}

}  // namespace Pellmora::World::TowerDefense::Presentation
