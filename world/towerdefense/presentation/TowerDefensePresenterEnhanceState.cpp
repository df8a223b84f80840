// enhanceState: edit mode during the battle, which stands still meanwhile; leaving it goes
// back to playState and moves the first battle's tutorial on.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

#include "data/SaveDataTutorial.h"
#include "engine/log/Log.h"
#include "world/WorldUI.h"

namespace Pellmora::World::TowerDefense::Presentation {

// Holds the battle and hides the attackers while the edit screen is open, then undoes both in
// ExitEnhance. Hiding the screen leads to OnEnhanceHidden, which refreshes the defenders, returns
// to playState and picks the tutorial's next step. A scene without the screen takes the same way
// out a frame later.
void TowerDefensePresenter::EnterEnhance() {
    pause_.Set(PauseReason::EditMode, true);
    SetAttackerRendering(false);
    HideHud(true);
    SetTapHandlerEnabled(true);
    if (!HasEnhanceUI()) {
        engine::log::Warning("TowerDefensePresenter: no edit mode in this scene");
        AfterFrame([this] { OnEnhanceHidden(); });
        return;
    }
    BindEnhanceUI();
    ShowEnhanceUI();
}

void TowerDefensePresenter::OnEnhanceHidden() {
    model->UpdateDefenderEntities();
    // Changed before the HUD work below, because ExitEnhance shows the HUD again and would undo
    // the tutorial's settings.
    ChangeState(playState);
    WorldUI* ui = worldUI.Get();
    if (IsNext(TutorialId::TdWorldTapToOkButton) || IsNext(TutorialId::TdWorldTapToUpgradeOkButton)) {
        const bool upgraded = IsNext(TutorialId::TdWorldTapToUpgradeOkButton);
        if (ui) {
            ui->SetActiveEditButton(true);
            ui->SetInteractableEditButton(false);
        }
        HideTutorialHudParts();
        if (upgraded) {
            GoToTutorial(TutorialId::TdWorldLetsDefeat3Enemies);
            // After the upgrade step a new wave is due, so the state goes on to prepareState; the
            // first layout step stays in playState with the wave already under way.
            ChangeState(prepareState);
        } else {
            GoToTutorial(TutorialId::TdWorldLetsDefeatFirstEnemy);
        }
    } else if (IsNext(TutorialId::TdWorldTapToEndLayoutAgainButton)) {
        ShowTutorialHudParts();
        ShowHud(false);
        if (TowerDefenseTutorials* t = _tutorials.Get()) t->EndCurrentAndSetNext(TutorialId::None);
        SaveData::Tutorial::SetNext(TutorialId::None);
        // Lets go of the tutorial's hold, which OnWorldActiveAgain takes for the third edit step.
        pause_.Set(PauseReason::Tutorial, false);
    }
}

void TowerDefensePresenter::ExitEnhance() {
    SetAttackerRendering(true);
    // Forgets the tap, so a later visit does not open on an old selection.
    enhanceStateContext.reset();
    SetTapHandlerEnabled(false);
    ShowHud(true);
    pause_.Set(PauseReason::EditMode, false);
    stateMachineDisposable.Clear();
}

}  // namespace Pellmora::World::TowerDefense::Presentation
