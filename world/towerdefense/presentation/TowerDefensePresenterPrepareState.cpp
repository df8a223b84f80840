// prepareState: between two waves, until the battlefield is ready for the next one.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

namespace Pellmora::World::TowerDefense::Presentation {

void TowerDefensePresenter::ExecutePrepare() {
    if (!towerDefenseView->ReadyNextWave()) return;
    towerDefenseView->ReturnAttackersToObjectPoolIfExist();
    towerDefenseView->ResetDefenderAngles();
    ChangeState(playState);
}

}  // namespace Pellmora::World::TowerDefense::Presentation
