#pragma once
// Relocation: before the first wave of a zone (and after a roll-back) the player puts minions
// on empty places and takes placed ones off. The battle places and removes them on the
// requests this mode sends.
#include <cstdint>
#include <vector>

#include "data/LvEntity.h"
#include "engine/core/Handle.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Selectable.h"
#include "world/towerdefense/ui/EditModeUI.h"
#include "world/towerdefense/ui/TargetButtonGroup.h"

namespace Pellmora::World::TowerDefense::UI {

class EditModeRelocationUI : public EditModeUI {
public:
    // Set in the scene.
    engine::Handle<TargetButtonGroup> targetButtonGroup;
    engine::Handle<engine::Button> okButton;

    // The minion slot whose remove button was clicked.
    engine::rx::Observable<int32_t> RemoveMinionAsObservable() const { return removeMinionSubject.AsObservable(); }
    // The OK button closed the mode.
    engine::rx::Observable<engine::rx::Unit> OnHideAsObservable() const { return onHideSubject.AsObservable(); }

    void Show();
    void UpdateButtons(const SaveData::LvEntityPtr& hero, const std::vector<SaveData::LvEntityPtr>& placed);
    void UpdateMinionButton(const std::vector<SaveData::LvEntityPtr>& placed);
    void OnRayTargetClick(int32_t placeIndex, int32_t minionIndex);
    void Hide() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::rx::Subject<int32_t> removeMinionSubject;
    engine::rx::Subject<engine::rx::Unit> onHideSubject;
};

}  // namespace Pellmora::World::TowerDefense::UI
