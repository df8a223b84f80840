/*
 * Connects the level-up clicks of the target buttons to the enhance rules and turns each purchase
 * into a vibration and a broadcast message. The buttons are refreshed by that message and not by
 * the click itself, through the subscription made in Start. Opening the mode and tapping a place
 * lean on the base edit mode, while the hero raises a detail event of its own.
 */
#include "world/towerdefense/ui/EditModeEnhanceUI.h"

#include "data/SaveDataTeam.h"
#include "data/UnitStatus.h"
#include "shell/HapticManager.h"
#include "shell/IconBase.h"
#include "world/dialogs/EditModeMessageBroker.h"
#include "world/towerdefense/domain/EnhanceUtility.h"

namespace Pellmora::World::TowerDefense::UI {

using Vantorel::Ossery::Haptics::HapticType;
namespace HapticManager = Vantorel::Ossery::Haptics::HapticManager;
namespace EnhanceUtility = Domain::EnhanceUtility;

void EditModeEnhanceUI::Start() {
    EditModeUI::Start();
    if (TargetButtonGroup* group = targetButtonGroup.Get()) {
        if (TargetButton* hero = group->HeroTargetButton())
            hero->OnLevelUpClickAsObservable()
                .Subscribe([this](const SaveData::LvEntityPtr& e) { Announce(EnhanceHero(e)); })
                .AddTo(disposable_);
        for (const auto& b : group->MinionTargetButtons())
            if (TargetButton* minion = b.Get())
                minion->OnLevelUpClickAsObservable()
                    .Subscribe([this](const SaveData::LvEntityPtr& e) { Announce(EnhanceMinion(e)); })
                    .AddTo(disposable_);
    }
    EditModeMessageBroker::OnEnhancedReceiveAsObservable().Subscribe([this] { UpdateButtons(); }).AddTo(disposable_);
}

void EditModeEnhanceUI::OnDestroy() {
    EditModeUI::OnDestroy();
    onHeroDetailClickSubject.Dispose();
}

SaveData::LvEntityPtr EditModeEnhanceUI::EnhanceHero(const SaveData::LvEntityPtr& hero) {
    return EnhanceUtility::EnhanceHero(hero);
}

SaveData::LvEntityPtr EditModeEnhanceUI::EnhanceMinion(const SaveData::LvEntityPtr& minion) {
    return EnhanceUtility::EnhanceMinion(minion);
}

// Null means nothing was bought, so there is no vibration and no message, just a refresh.
void EditModeEnhanceUI::Announce(const SaveData::LvEntityPtr& levelled) {
    if (!levelled) {
        // The button was behind the save (a visit to the team screen): show what is true now.
        UpdateButtons();
        return;
    }
    HapticManager::Play(HapticType::MediumImpact);
    // This comes back through the broker subscription in Start, which refills the buttons with the
    // new levels.
    EditModeMessageBroker::PublishOnEnhancedMessage();
}

void EditModeEnhanceUI::UpdateButtons() {
    auto hero = HeroStatus::Create();
    // The hero's level data is copied into a new shared object; without a hero status a null goes
    // to the buttons instead.
    UpdateButtons(hero ? std::make_shared<SaveData::LvEntity>(hero->LvEntity) : nullptr, SaveData::Team::PlaceMinionList());
}

void EditModeEnhanceUI::UpdateButtons(const SaveData::LvEntityPtr& hero, const std::vector<SaveData::LvEntityPtr>& placed) {
    if (TargetButtonGroup* group = targetButtonGroup.Get()) group->UpdateAllButtonAsEnhanceUI(hero, placed);
}

void EditModeEnhanceUI::Show() {
    UpdateButtons();
    if (engine::Button* ok = okButton.Get()) ok->GetObject().SetActive(true);
    GetObject().SetActive(true);
}

void EditModeEnhanceUI::Show(int32_t minionIndex) {
    if (minionIndex == -1) {
        onHeroDetailClickSubject.OnNext(engine::rx::Unit{});
        Show();
        ShowAttackRangeCircle(HeroPlaceIndex, ::Pellmora::AttackRange::Close);
        return;
    }
    Show();
    // An empty slot opens the mode without a circle or popup. For a filled one the slot must first
    // be turned into a place number, because the hero's place sits among the minions' places.
    if (SaveData::Team::IsEmptyPlaceMinion(minionIndex)) return;
    ShowPlacedMinion(PlaceOfMinionSlot(minionIndex), minionIndex);
}

void EditModeEnhanceUI::OnRayTargetClick(int32_t placeIndex, int32_t minionIndex) {
    if (ShowTappedPlace(placeIndex, minionIndex) == TappedPlace::Hero) onHeroDetailClickSubject.OnNext(engine::rx::Unit{});
}

}  // namespace Pellmora::World::TowerDefense::UI
