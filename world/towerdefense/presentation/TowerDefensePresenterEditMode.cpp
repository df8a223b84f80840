// The presenter's side of edit mode: until the edit-mode screens exist in the world scene, the
// battle runs without them.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

namespace Pellmora::World::TowerDefense::Presentation {

bool TowerDefensePresenter::HasRelocationUI() const { return false; }
bool TowerDefensePresenter::HasEnhanceUI() const { return false; }
void TowerDefensePresenter::BindRelocationUI() {}
void TowerDefensePresenter::ShowRelocationUI() {}
void TowerDefensePresenter::BindEnhanceUI() {}
void TowerDefensePresenter::ShowEnhanceUI() {}
void TowerDefensePresenter::RebuildEnhanceUI() {}
void TowerDefensePresenter::ForwardPlaceTapToRelocation(int32_t, int32_t) {}
void TowerDefensePresenter::ForwardPlaceTapToEnhance(int32_t, int32_t) {}
engine::rx::Observable<std::pair<int32_t, int32_t>> TowerDefensePresenter::PlaceTaps() const {
    return engine::rx::Observable<std::pair<int32_t, int32_t>>::Never();
}
void TowerDefensePresenter::SetTapHandlerObjectActive(bool) {}
void TowerDefensePresenter::SetTapHandlerComponentEnabled(bool) {}
void TowerDefensePresenter::OpenMinionDetail(const SaveData::LvEntityPtr&) {}
void TowerDefensePresenter::AddMinionFromRelocation(int32_t, const SaveData::LvEntityPtr&) {}
void TowerDefensePresenter::RemoveMinionFromRelocation(int32_t) {}
void TowerDefensePresenter::AddMinionFromEnhance(int32_t, const SaveData::LvEntityPtr&) {}

}  // namespace Pellmora::World::TowerDefense::Presentation
