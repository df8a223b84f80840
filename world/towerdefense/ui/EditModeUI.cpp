/*
 * Turns a tap on a defender place into what the player sees, and a pick in the minion panel into a
 * choice for whoever listens. ShowTappedPlace sorts the tap into hero, placed minion or empty
 * place, and opens the panel for the last. The tap handler is off while the panel is open, and the
 * panel's closed signal turns it on again. Picks leave through addMinionSubject, paired with the
 * slot the panel was opened for; the team data is only read here.
 */
#include "world/towerdefense/ui/EditModeUI.h"

#include "data/SaveDataTeam.h"
#include "shell/HapticManager.h"
#include "shell/IconBase.h"
#include "world/towerdefense/domain/EnhanceUtility.h"

namespace Pellmora::World::TowerDefense::UI {

using Vantorel::Ossery::Haptics::HapticManager::Play;
using Vantorel::Ossery::Haptics::HapticType;

void EditModeUI::Start() {
    rayTargetClickHandler.Reset(RayTargetClickHandler::Instance());
    if (engine::Button* ok = okButton.Get())
        SignalAsObservable(ok->onClick, *ok)
            .Subscribe([this] {
                // Hide is virtual, so a mode's own closing runs before the signal and listeners
                // find it done. The signal is sent here, not by this Hide.
                Hide();
                onHideSubject.OnNext(engine::rx::Unit{});
            })
            .AddTo(disposable_);
}

void EditModeUI::OnDestroy() {
    disposable_.Dispose();
    panelSelections_.Dispose();
    panelClosing_.Dispose();
    addMinionSubject.Dispose();
    onHideSubject.Dispose();
}

engine::rx::Observable<SaveData::LvEntityPtr> EditModeUI::OnStatusDetailClick() {
    MinionStatusUI* popup = minionStatusUI.Get();
    return popup ? popup->OnDetailClickAsObservable() : engine::rx::Observable<SaveData::LvEntityPtr>::Never();
}

void EditModeUI::SetHint(const std::string& text) {
    if (engine::Text* label = hintText.Get()) label->SetText(text.empty() ? defaultHint : text);
}

void EditModeUI::HideMinionStatusUI() {
    if (MinionStatusUI* popup = minionStatusUI.Get()) popup->Hide();
}

void EditModeUI::ShowMinionStatusUI(const SaveData::LvEntityPtr& minion) {
    if (MinionStatusUI* popup = minionStatusUI.Get()) popup->Show(minion);
}

void EditModeUI::HideAttackRangeCircle() {
    if (auto* circle = attackRangeCircle.Get()) circle->Hide();
}

void EditModeUI::ShowAttackRangeCircle(int32_t placeIndex, ::Pellmora::AttackRange range) {
    if (auto* circle = attackRangeCircle.Get()) circle->Show(placeIndex, range);
}

void EditModeUI::UpdateMinionAttackRangeCircle(int32_t minionSlotIndex) {
    // The circle takes a place, the enhance info a slot: slot 6 stays on place 6, slot 7 becomes
    // place 8, stepping over the hero's place 7.
    ShowAttackRangeCircle(PlaceOfMinionSlot(minionSlotIndex),
                          Domain::EnhanceUtility::GetMinionEnhanceInfo(minionSlotIndex).AttackRange);
}

EditModeUI::TappedPlace EditModeUI::ShowTappedPlace(int32_t placeIndex, int32_t minionIndex) {
    Play(HapticType::MediumImpact);
    // -1 marks the hero, so it is sorted out before the index is used as a minion slot.
    if (minionIndex == -1) {
        HideMinionStatusUI();
        ShowAttackRangeCircle(placeIndex, ::Pellmora::AttackRange::Close);
        return TappedPlace::Hero;
    }
    if (SaveData::Team::IsPlacedIndex(minionIndex)) {
        ShowPlacedMinion(placeIndex, minionIndex);
        return TappedPlace::PlacedMinion;
    }
    HideMinionStatusUI();
    HideAttackRangeCircle();
    ProcessSelectMinion(minionIndex);
    return TappedPlace::EmptyPlace;
}

void EditModeUI::ShowPlacedMinion(int32_t placeIndex, int32_t minionIndex) {
    SaveData::LvEntityPtr minion = SaveData::Team::GetMinionAtIndex(minionIndex);
    if (!minion) return;
    ShowMinionStatusUI(minion);
    ShowAttackRangeCircle(placeIndex, Domain::EnhanceUtility::GetMinionEnhanceInfo(minion).AttackRange);
}

void EditModeUI::Hide() {
    // Closing an open panel also fires its closed signal, which enables the tap handler again.
    ClosePanel();
    HideMinionStatusUI();
    HideAttackRangeCircle();
    GetObject().SetActive(false);
}

void EditModeUI::ProcessSelectMinion(int32_t minionSlotIndex) {
    MinionList* panel = minionList.Get();
    // A second opening would replace the subscriptions below and send the picks to another slot.
    if (!panel || panel->IsOpen()) return;
    panel->BindDataTable(tutorials ? tutorials() : TutorialBinderList{});
    if (RayTargetClickHandler* handler = rayTargetClickHandler.Get()) handler->SetEnabled(false);

    engine::Handle<EditModeUI> self(this);
    panelClosing_.Set(panel->OnClosedAsObservable().First().Subscribe([self] {
        Play(HapticType::MediumImpact);
        if (EditModeUI* mode = self.Get())
            if (RayTargetClickHandler* handler = mode->rayTargetClickHandler.Get()) handler->SetEnabled(true);
    }));
    // Every pick of this opening counts, also one after a refused pick of a placed minion; the
    // last pick comes right after the closing, so the subscription lasts until the next opening.
    panelSelections_.Set(panel->OnSelectedMinionAsObservable().Subscribe([self, minionSlotIndex](const SaveData::LvEntityPtr& m) {
        if (EditModeUI* mode = self.Get()) mode->addMinionSubject.OnNext({minionSlotIndex, m});
    }));
    // Started last, because the loop can close the panel on an error, and the closing subscription
    // must already be there to enable the taps.
    panel->MainLoopAsyncTask().Forget();
}

void EditModeUI::ClosePanel() {
    if (MinionList* panel = minionList.Get(); panel && panel->IsOpen()) panel->Close();
}

}  // namespace Pellmora::World::TowerDefense::UI
