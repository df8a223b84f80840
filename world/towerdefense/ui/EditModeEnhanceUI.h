#pragma once
// Enhancement: while the battle stands still the player levels up the hero and the placed
// minions on their target buttons (tap, or hold to repeat) and puts minions on empty places.
#include <cstdint>
#include <vector>

#include "data/LvEntity.h"
#include "engine/core/Handle.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "world/towerdefense/ui/EditModeUI.h"

namespace Pellmora::World::TowerDefense::UI {

class EditModeEnhanceUI : public EditModeUI {
public:
    // The popup's minion on its detail button: the same clicks as OnStatusDetailClick, so
    // listen to one of the two.
    engine::rx::Observable<SaveData::LvEntityPtr> OnMinionDetailClickAsObservable() { return OnStatusDetailClick(); }
    // The hero's details were asked for: its place was tapped, or the mode opened on it.
    engine::rx::Observable<engine::rx::Unit> OnHeroDetailClickAsObservable() const {
        return onHeroDetailClickSubject.AsObservable();
    }

    // Opens on the saved team; with a minion slot (-1 for the hero) it also shows that unit's
    // reach and, for a placed minion, its popup.
    void Show();
    void Show(int32_t minionIndex);
    // Refills the buttons from the saved team, or from the given units.
    void UpdateButtons();
    void UpdateButtons(const SaveData::LvEntityPtr& hero, const std::vector<SaveData::LvEntityPtr>& placed);
    void OnRayTargetClick(int32_t placeIndex, int32_t minionIndex);

    // Level-ups of the target buttons. Null when nothing was bought.
    SaveData::LvEntityPtr EnhanceHero(const SaveData::LvEntityPtr& hero);
    SaveData::LvEntityPtr EnhanceMinion(const SaveData::LvEntityPtr& minion);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Announce(const SaveData::LvEntityPtr& levelled);

    engine::rx::Subject<engine::rx::Unit> onHeroDetailClickSubject;
};

}  // namespace Pellmora::World::TowerDefense::UI
