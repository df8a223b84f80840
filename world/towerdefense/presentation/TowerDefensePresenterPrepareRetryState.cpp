// prepareRetryState: the lost wave starts again with the attack bonus on.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

namespace Pellmora::World::TowerDefense::Presentation {

void TowerDefensePresenter::EnterPrepareRetry() {
    model->SetIsAttackBonusEnable(true);
    model->UpdateDefenderEntities();
    towerDefenseView->ReturnAttackersToObjectPoolIfExist();
    pause_.Set(PauseReason::Defeat, false);
    towerDefenseView->ResetDefenderAngles();
    AfterFrame([this] { ChangeState(playState); });
}

}  // namespace Pellmora::World::TowerDefense::Presentation
