// defeatRollBackState: the player goes back to the zone's first wave or to the last tenth wave
// behind, and places the defenders again.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

#include "world/WorldUI.h"

namespace Pellmora::World::TowerDefense::Presentation {

// Lets the player choose how far to fall back after a defeat, moves the model's position and hands
// over to relocationState. The left button and a missing dialog both mean the zone's first wave,
// the right one the nearer wave; closing the dialog returns to defeatState.
void TowerDefensePresenter::EnterDefeatRollBack() {
    WorldUI* ui = worldUI.Get();
    DefeatRollBackDialog* dialog = ui ? ui->ShowDefeatRollBackDialog() : nullptr;
    rollBackDialog = engine::Handle<DefeatRollBackDialog>(dialog);
    if (!dialog) {
        AfterFrame([this] { RollBackTo(true); });
        return;
    }
    dialog->SetData(1, model->PreviousWaveForRetry());
    dialog->OnRollBackLeftClick().First().Subscribe([this] { RollBackTo(true); }).AddTo(stateMachineDisposable);
    dialog->OnRollBackRightClick().First().Subscribe([this] { RollBackTo(false); }).AddTo(stateMachineDisposable);
    auto back = [this] {
        if (IsCurrent(defeatRollBackState)) ChangeState(defeatState);
    };
    dialog->OnCloseClick().Subscribe(back).AddTo(stateMachineDisposable);
    dialog->OnCloseAsObservable().Subscribe(back).AddTo(stateMachineDisposable);
    dialog->Show();
}

void TowerDefensePresenter::RollBackTo(bool first) {
    // The deferred call and both buttons end here, so a choice that comes after the state has been
    // left must not move the position again.
    if (!IsCurrent(defeatRollBackState)) return;
    if (first) model->RollBackFirst();
    else model->RollBackLittle();
    CloseDefeatDialogs();
    towerDefenseView->ReturnAttackersToObjectPoolIfExist();
    // This hold was taken in EnterDefeat and outlives that state, so it has to be let go here
    // before the defenders are placed.
    pause_.Set(PauseReason::Defeat, false);
    ChangeState(relocationState);
}

void TowerDefensePresenter::ExitDefeatRollBack() { stateMachineDisposable.Clear(); }

}  // namespace Pellmora::World::TowerDefense::Presentation
