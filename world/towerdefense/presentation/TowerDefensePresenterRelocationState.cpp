// relocationState: the placing screen at a zone's first wave and after a roll-back; the wave
// starts when the player confirms the places.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

#include "world/WorldUI.h"

namespace Pellmora::World::TowerDefense::Presentation {

void TowerDefensePresenter::EnterRelocation() {
    if (WorldUI* ui = worldUI.Get()) ui->HideAnimatedUI(false);
    towerDefenseView->SetMapPattern(model->Current().Zone);
    RefreshTapHandlerObject();
    SetTapHandlerEnabled(true);
    towerDefenseView->ResetDefenderAngles();
    UpdateDefenders();
    if (!HasRelocationUI()) {
        // Without the placing screen the wave simply starts.
        AfterFrame([this] { ChangeState(playState); });
        return;
    }
    BindRelocationUI();
    ShowRelocationUI();
}

void TowerDefensePresenter::ExitRelocation() {
    SetTapHandlerEnabled(false);
    if (WorldUI* ui = worldUI.Get()) ui->ShowAnimatedUI(true);
    stateMachineDisposable.Clear();
}

}  // namespace Pellmora::World::TowerDefense::Presentation
