// relocationState: the placing screen at a zone's first wave and after a roll-back; the wave
// starts when the player confirms the places.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

#include "world/WorldUI.h"

namespace Pellmora::World::TowerDefense::Presentation {

void TowerDefensePresenter::EnterRelocation() {
    HideHud(false);
    // Back here after a lost tutorial fight: the player sets the defence freely, and the step's
    // words come back with the fight.
    if (IsActiveWorldTutorial())
        if (TowerDefenseTutorials* t = _tutorials.Get()) {
            t->HoldAside();
            relocationHoldsTutorialAside_ = true;
        }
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
    if (relocationHoldsTutorialAside_)
        if (TowerDefenseTutorials* t = _tutorials.Get()) t->ReleaseAside();
    relocationHoldsTutorialAside_ = false;
    ShowHud(true);
    stateMachineDisposable.Clear();
}

}  // namespace Pellmora::World::TowerDefense::Presentation
