// completeState: a wave is cleared and paid for. A first clear shows the clear dialog, a
// repeat clear pays the coins of every clear only, and the last wave of a zone shows the zone's
// clear dialog and leads to the pull-sword scene.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

#include <fmt/format.h>

#include "data/SaveData.h"
#include "progression/PlayerLvUtility.h"
#include "shell/KPIEventSender.h"
#include "shell/SocialEventSender.h"
#include "world/WorldUI.h"

namespace Pellmora::World::TowerDefense::Presentation {

namespace {

constexpr double ClearStageSeconds = 2.0;

}  // namespace

void TowerDefensePresenter::EnterComplete() {
    if (IsNext(TutorialId::TdWorldLetsDefeatFirstEnemy)) {
        CompleteTutorialWave(TutorialId::TdWorldTapToEditButton2);
        return;
    }
    if (IsNext(TutorialId::TdWorldLetsDefeat3Enemies)) {
        CompleteTutorialWave(TutorialId::TdWorldTapToStoreButton);
        return;
    }
    const bool last = !model->HasNextWaveOfZone();
    const bool repeat = model->IsRewardedStage();
    const std::shared_ptr<QuestData> quest = model->GetQuestData();
    WorldUI* ui = worldUI.Get();
    if (!repeat) {
        model->UpdateRewardedStage();
        const Domain::Progress cleared = SaveData::MaxRewardedProgress();
        const std::string name = fmt::format("{0}-{1}", cleared.Zone, cleared.Wave);
        KPIEventSender::SendProgressCompleteEvent(name);
        SocialEventSender::SendZoneCompleteEvent(name);
        if (!last) {
            ClearStageDialog* dialog = ui ? ui->ShowClearStageDialog() : nullptr;
            clearStageDialog = engine::Handle<ClearStageDialog>(dialog);
            if (dialog && quest) dialog->SetData(*quest);
            model->ApplyEveryReward();
            model->ApplyQuestReward();
            model->UpdateQuestClearStatus();
            if (dialog) dialog->Show();
            model->IncrementProgress();
            if (PlayerLvUtility::HasLevelUp()) ChangeState(completeLevelUpState);
            else AfterSeconds(ClearStageSeconds, [this] { ChangeState(prepareState); });
            return;
        }
        CompleteZone(quest, true);
        return;
    }
    if (!last) {
        model->ApplyEveryReward();
        if (ui) {
            ui->ShakeStageNumber();
            ui->PlayGetEveyCoin();
        }
        model->IncrementProgress();
        ChangeState(prepareState);
        return;
    }
    CompleteZone(quest, false);
}

void TowerDefensePresenter::CompleteTutorialWave(TutorialId next) {
    // The tutorial's waves pay nothing and keep the position.
    SetHudActive(true);
    ShowHud(false);
    AfterFrame([this, next] {
        GoToTutorial(next);
        WorldUI* ui = worldUI.Get();
        if (next == TutorialId::TdWorldTapToEditButton2) {
            if (ui) ui->SetInteractableEditButton(true);
            ChangeState(playState);
        } else {
            if (ui) ui->SetActiveShopButton(true);
            ChangeState(prepareState);
            pause_.Set(PauseReason::Tutorial, true);
        }
    });
}

void TowerDefensePresenter::CompleteZone(const std::shared_ptr<QuestData>& quest, bool firstClear) {
    WorldUI* ui = worldUI.Get();
    model->ApplyEveryReward();
    if (firstClear) {
        model->ApplyQuestReward();
        model->UpdateQuestClearStatus();
    }
    ClearZoneDialog* dialog = ui ? ui->ShowClearZoneDialog() : nullptr;
    clearZoneDialog = engine::Handle<ClearZoneDialog>(dialog);
    auto next = [this] {
        if (!IsCurrent(completeState)) return;
        clearZoneDialog = engine::Handle<ClearZoneDialog>();
        const auto [swordId, zone] = model->SwordRewardData();
        model->IncrementProgress();
        ExitToPullSwordScene(swordId, zone);
    };
    if (!dialog) {
        next();
        return;
    }
    if (firstClear) {
        dialog->ShowFirstTimeReward();
        if (quest) dialog->SetFirstTimeReward(*quest);
    }
    dialog->SetEveyReward(quest ? quest->coinEvery : 0);
    // The first Next only: a second click in the same frame would move the position twice. A
    // dialog closed some other way counts as Next, so the player is never left at the clear.
    auto once = std::make_shared<bool>(false);
    auto go = [next, once] {
        if (*once) return;
        *once = true;
        next();
    };
    dialog->OnNextClickAsObservable().First().Subscribe(go).AddTo(stateMachineDisposable);
    dialog->OnCloseAsObservable().Subscribe(go).AddTo(stateMachineDisposable);
    dialog->Show();
}

void TowerDefensePresenter::ExitComplete() {
    if (ClearStageDialog* dialog = clearStageDialog.Get(); dialog && !dialog->IsClosing()) dialog->Close(true);
    clearStageDialog = engine::Handle<ClearStageDialog>();
    stateMachineDisposable.Clear();
}

}  // namespace Pellmora::World::TowerDefense::Presentation
