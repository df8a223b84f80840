// restoreState: the battle goes on without the placing screen (a start past a zone's first wave,
// or a position without attackers passed over): the defenders are placed and the wave starts on
// the next frame.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

#include "world/WorldUI.h"

namespace Pellmora::World::TowerDefense::Presentation {

void TowerDefensePresenter::EnterRestore() {
    UpdateDefenders();
    AfterFrame([this] { ChangeState(playState); });
}

void TowerDefensePresenter::ExitRestore() {
    ShowHud(false);
}

}  // namespace Pellmora::World::TowerDefense::Presentation
