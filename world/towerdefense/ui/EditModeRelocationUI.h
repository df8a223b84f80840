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
#include "world/towerdefense/ui/EditModeUI.h"

namespace Pellmora::World::TowerDefense::UI {

class EditModeRelocationUI : public EditModeUI {
public:
    // The minion slot whose remove button was clicked.
    engine::rx::Observable<int32_t> RemoveMinionAsObservable() const { return removeMinionSubject.AsObservable(); }

    void Show();
    void UpdateButtons(const SaveData::LvEntityPtr& hero, const std::vector<SaveData::LvEntityPtr>& placed);
    void UpdateMinionButton(const std::vector<SaveData::LvEntityPtr>& placed);
    void OnRayTargetClick(int32_t placeIndex, int32_t minionIndex);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::rx::Subject<int32_t> removeMinionSubject;
};

}  // namespace Pellmora::World::TowerDefense::UI
