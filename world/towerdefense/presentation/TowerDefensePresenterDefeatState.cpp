// defeatState: the defence fell; the defeat dialog offers a roll-back or a retry.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

#include "engine/log/Log.h"
#include "world/WorldUI.h"

namespace Pellmora::World::TowerDefense::Presentation {

// Stops the battle on a defeat and sends the player to defeatRollBackState or defeatRetryState.
// The pause and the dialog both outlast this state: leaving it drops only the button
// subscriptions, so coming back from either choice finds the same dialog and subscribes to it
// anew. CloseDefeatDialogs, called from those two states, finally takes all the defeat dialogs
// down.
void TowerDefensePresenter::EnterDefeat() {
    model->SetIsAttackBonusEnable(false);
    // Nothing may set the stopped attackers walking again while the player chooses.
    pause_.Set(PauseReason::Defeat, true);
    WorldUI* ui = worldUI.Get();
    DefeatDialog* dialog = defeatDialog.Get();
    // Only a missing dialog is created and filled. On a return from the retry or roll-back choice
    // the open one is kept, and its destroy callback is not registered twice.
    if (!dialog && ui) {
        dialog = ui->ShowDefeatDialog();
        defeatDialog = engine::Handle<DefeatDialog>(dialog);
        if (dialog) {
            dialog->ShowNewRecord(isBestScore);
            dialog->SetData(model->Current().Zone, model->Current().Wave);
            dialog->Show();
            // Gone some other way while the player was to choose: ask again.
            dialog->GetObject().OnDestroyed([self = engine::Handle<TowerDefensePresenter>(this)] {
                TowerDefensePresenter* p = self.Get();
                // The state is checked again a frame later, since it may have changed in between.
                // Entering defeatState once more then creates a new dialog, as the old handle no
                // longer yields one.
                if (p && p->IsCurrent(p->defeatState)) p->AfterFrame([p] {
                    if (p->IsCurrent(p->defeatState)) p->ChangeState(p->defeatState);
                });
            });
        }
    }
    if (!dialog) {
        engine::log::Error("TowerDefensePresenter: no defeat dialog; the wave is fought again");
        AfterFrame([this] { ChangeState(defeatRetryState); });
        return;
    }
    dialog->OnRollBackButtonClickAsObservable().First().Subscribe([this] { ChangeState(defeatRollBackState); }).AddTo(stateMachineDisposable);
    dialog->OnRetryAgainButtonClickAsObservable().First().Subscribe([this] { ChangeState(defeatRetryState); }).AddTo(stateMachineDisposable);
}

void TowerDefensePresenter::CloseDefeatDialogs() {
    // Handles that are empty and dialogs already closing are skipped, so this can be called
    // whichever of the three are open. The handles are emptied afterwards, which makes the next
    // defeat build its own dialogs.
    for (DialogBase* d : {static_cast<DialogBase*>(rollBackDialog.Get()), static_cast<DialogBase*>(tryAgainDialog.Get()),
                          static_cast<DialogBase*>(defeatDialog.Get())})
        if (d && !d->IsClosing()) d->Close(false);
    rollBackDialog = engine::Handle<DefeatRollBackDialog>();
    tryAgainDialog = engine::Handle<DefeatTryAgainDialog>();
    defeatDialog = engine::Handle<DefeatDialog>();
}

void TowerDefensePresenter::ExitDefeat() { stateMachineDisposable.Clear(); }

}  // namespace Pellmora::World::TowerDefense::Presentation
