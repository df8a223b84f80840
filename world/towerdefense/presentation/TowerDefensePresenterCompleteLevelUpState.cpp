// completeLevelUpState: a clear raised the player's level; the next wave waits until the
// level-up dialog is gone.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

#include "world/WorldUI.h"

namespace Pellmora::World::TowerDefense::Presentation {

void TowerDefensePresenter::EnterCompleteLevelUp() {
    WorldUI* ui = worldUI.Get();
    PlayerLevelUpDialog* dialog = ui ? ui->ShowPlayerLevelUpDialog() : nullptr;
    if (!dialog) {
        AfterFrame([this] { ChangeState(prepareState); });
        return;
    }
    auto go = [this] {
        if (IsCurrent(completeLevelUpState)) ChangeState(prepareState);
    };
    dialog->OnCloseAsObservable().Subscribe(go).AddTo(stateMachineDisposable);
    dialog->GetObject().OnDestroyed([self = engine::Handle<TowerDefensePresenter>(this), go] {
        if (self.Get()) go();
    });
}

void TowerDefensePresenter::ExitCompleteLevelUp() { stateMachineDisposable.Clear(); }

}  // namespace Pellmora::World::TowerDefense::Presentation
