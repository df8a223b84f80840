#pragma once
// What the two edit modes share: their target buttons and OK button, the status popup, the
// range circle, the minion panel for an empty place, and the stream of minions chosen there.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "data/AttackRange.h"
#include "data/LvEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "progression/TutorialBinder.h"
#include "world/towerdefense/ui/AttackRangeCircle.h"
#include "world/towerdefense/ui/MinionList.h"
#include "world/towerdefense/ui/MinionStatusUI.h"
#include "world/towerdefense/ui/RayTargetClickHandler.h"
#include "world/towerdefense/ui/TargetButtonGroup.h"

namespace Pellmora::World::TowerDefense::UI {

// (minion slot index, the owned minion chosen for it)
using MinionChoice = std::pair<int32_t, SaveData::LvEntityPtr>;

class EditModeUI : public engine::Component {
public:
    static constexpr int32_t HeroPlaceIndex = 7;

    // Set in the scene.
    engine::Handle<TargetButtonGroup> targetButtonGroup;
    engine::Handle<engine::Button> okButton;
    engine::Handle<MinionStatusUI> minionStatusUI;
    engine::Handle<Presentation::AttackRangeCircle> attackRangeCircle;
    engine::Handle<MinionList> minionList;
    // The battle tutorial's binders, read each time the panel opens.
    std::function<TutorialBinderList()> tutorials;
    // The ribbon under the header that says what the mode is for.
    engine::Handle<engine::Text> hintText;
    std::string defaultHint;

    // What the ribbon says: the mode's own hint for an empty text (a tutorial step says what it
    // asks for there too, so that the ribbon and the guide never ask for two things).
    void SetHint(const std::string& text);

    // The minion chosen in the panel for an empty place, with the place's minion slot.
    engine::rx::Observable<MinionChoice> AddMinionAsObservable() const { return addMinionSubject.AsObservable(); }
    // The OK button closed the mode.
    engine::rx::Observable<engine::rx::Unit> OnHideAsObservable() const { return onHideSubject.AsObservable(); }
    // The popup's minion, each time its detail button is clicked.
    engine::rx::Observable<SaveData::LvEntityPtr> OnStatusDetailClick();

    // Closes the mode with its panel, popup and circle.
    virtual void Hide();
    void HideMinionStatusUI();
    void ShowMinionStatusUI(const SaveData::LvEntityPtr& minion);
    void HideAttackRangeCircle();
    void ShowAttackRangeCircle(int32_t placeIndex, ::Pellmora::AttackRange range);
    // The circle on the slot's place with the reach of the minion placed there.
    void UpdateMinionAttackRangeCircle(int32_t minionSlotIndex);

    // The defender place a minion slot stands on: slots 0-6 on places 0-6, slot 7 on place 8.
    static int32_t PlaceOfMinionSlot(int32_t minionSlotIndex) {
        return minionSlotIndex > HeroPlaceIndex - 1 ? minionSlotIndex + 1 : minionSlotIndex;
    }

protected:
    enum class TappedPlace { Hero, PlacedMinion, EmptyPlace };

    void Start() override;
    void OnDestroy() override;
    // What a tap on a place shows in either mode: the hero's reach, a placed minion's popup
    // and reach, or the panel for an empty place.
    TappedPlace ShowTappedPlace(int32_t placeIndex, int32_t minionIndex);
    void ShowPlacedMinion(int32_t placeIndex, int32_t minionIndex);
    // Opens the panel for an empty minion slot; the places cannot be tapped while it is open.
    void ProcessSelectMinion(int32_t minionSlotIndex);
    // Closes the panel when it is open.
    void ClosePanel();

    engine::Handle<RayTargetClickHandler> rayTargetClickHandler;
    engine::rx::Subject<MinionChoice> addMinionSubject;
    engine::rx::Subject<engine::rx::Unit> onHideSubject;
    // Subscriptions that live as long as the mode.
    engine::rx::CompositeDisposable disposable_;

private:
    engine::rx::SerialDisposable panelSelections_;
    engine::rx::SerialDisposable panelClosing_;
};

}  // namespace Pellmora::World::TowerDefense::UI
