// The presenter's side of the two edit modes: what each mode asks for (a minion put on a place,
// taken off, its details), how taps on the places reach them, and the tap handler's switches.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

#include "data/SaveData.h"
#include "data/SaveDataTutorial.h"
#include "engine/log/Log.h"
#include "shell/SceneManager.h"
#include "world/WorldUI.h"
#include "world/dialogs/EditModeMessageBroker.h"
#include "world/dialogs/MinionDetailDialog.h"
#include "world/towerdefense/ui/EditModeEnhanceUI.h"
#include "world/towerdefense/ui/EditModeRelocationUI.h"
#include "world/towerdefense/ui/RayTargetClickHandler.h"

namespace Pellmora::World::TowerDefense::Presentation {

namespace {
// Connects the two edit screens with the model. Taps on the places go to the screen that is bound
// at the time, the screen answers with a request to add or remove a minion, and the handler
// changes the model, redraws the screen from it and then refreshes the defenders. The Bind methods
// put their subscriptions in stateMachineDisposable, so they must run again each time an edit
// state is entered. During the tutorial the enhance side also filters taps and moves the steps on.
constexpr const char* AlreadyLocatedMessage = "This minion is already placed!";
}

bool TowerDefensePresenter::HasRelocationUI() const { return editModeRelocationUI.Get() != nullptr; }
bool TowerDefensePresenter::HasEnhanceUI() const { return editModeEnhanceUI.Get() != nullptr; }

// Without a tap handler the stream is one that never emits, so callers can subscribe without a
// check of their own.
engine::rx::Observable<std::pair<int32_t, int32_t>> TowerDefensePresenter::PlaceTaps() const {
    UI::RayTargetClickHandler* handler = rayTargetClickHandler.Get();
    return handler ? handler->OnRayTargetClickAsObservable() : engine::rx::Observable<std::pair<int32_t, int32_t>>::Never();
}

// This switches the whole object and follows dialogs and screens over the world, through
// RefreshTapHandlerObject. The component switch below follows the state instead. They are kept
// apart so that closing a dialog does not turn taps on in a state that had them off.
void TowerDefensePresenter::SetTapHandlerObjectActive(bool active) {
    if (UI::RayTargetClickHandler* handler = rayTargetClickHandler.Get()) handler->GetObject().SetActive(active);
}

void TowerDefensePresenter::SetTapHandlerComponentEnabled(bool enabled) {
    if (UI::RayTargetClickHandler* handler = rayTargetClickHandler.Get()) handler->SetEnabled(enabled);
}

void TowerDefensePresenter::OpenMinionDetail(const SaveData::LvEntityPtr& minion) {
    if (!minion) return;
    WorldUI* ui = worldUI.Get();
    if (MinionDetailDialog* dialog = ui ? ui->ShowMinionDetailDialog() : nullptr) dialog->Show(minion);
}

// Gate for both edit modes. A null minion is turned down silently, while one the model does not
// validate also gets the banner; the caller must leave the model alone on false.
bool TowerDefensePresenter::AcceptPlacing(const SaveData::LvEntityPtr& minion) {
    if (!minion) return false;
    if (model->ValidateMinion(minion)) return true;
    if (WorldUI* hud = worldUI.Get()) hud->ShowMessageBanner(AlreadyLocatedMessage);
    return false;
}

// ---- relocation

void TowerDefensePresenter::BindRelocationUI() {
    // Used below without a null check, so HasRelocationUI must hold before binding.
    UI::EditModeRelocationUI* ui = editModeRelocationUI.Get();
    // The placing screen hosts no tutorial step: met during the tutorial (after a lost fight
    // and Go Back) it takes every tap, or the same defence would lose the same fight for ever.
    PlaceTaps()
        .Subscribe([this](const std::pair<int32_t, int32_t>& tap) { ForwardPlaceTapToRelocation(tap.first, tap.second); })
        .AddTo(stateMachineDisposable);
    ui->OnStatusDetailClick().Subscribe([this](const SaveData::LvEntityPtr& m) { OpenMinionDetail(m); }).AddTo(stateMachineDisposable);
    ui->AddMinionAsObservable()
        .Subscribe([this](const UI::MinionChoice& choice) { AddMinionFromRelocation(choice.first, choice.second); })
        .AddTo(stateMachineDisposable);
    ui->RemoveMinionAsObservable().Subscribe([this](int32_t index) { RemoveMinionFromRelocation(index); }).AddTo(stateMachineDisposable);
    ui->OnHideAsObservable()
        .Subscribe([this] {
            // A hide that arrives after the state has moved on must not pull the player back to
            // playState.
            if (IsCurrent(relocationState)) ChangeState(playState);
        })
        .AddTo(stateMachineDisposable);
}

void TowerDefensePresenter::ShowRelocationUI() {
    RefreshEditModeHints();
    UI::EditModeRelocationUI* ui = editModeRelocationUI.Get();
    // The buttons are filled from the model before the screen appears, so it does not open with
    // the content of an earlier visit.
    ui->UpdateButtons(model->HeroEntity(), model->PlaceMinions());
    ui->Show();
}

// Both screens get the hint of the next saved tutorial step, whichever is about to open; a screen
// that does not exist is skipped.
void TowerDefensePresenter::RefreshEditModeHints() {
    const std::string hint = TowerDefenseTutorials::EditModeHint(SaveData::Tutorial::NextTutorialId());
    if (UI::EditModeRelocationUI* ui = editModeRelocationUI.Get()) ui->SetHint(hint);
    if (UI::EditModeEnhanceUI* ui = editModeEnhanceUI.Get()) ui->SetHint(hint);
}

void TowerDefensePresenter::ForwardPlaceTapToRelocation(int32_t place, int32_t minionIndex) {
    if (UI::EditModeRelocationUI* ui = editModeRelocationUI.Get()) ui->OnRayTargetClick(place, minionIndex);
}

void TowerDefensePresenter::AddMinionFromRelocation(int32_t index, const SaveData::LvEntityPtr& minion) {
    UI::EditModeRelocationUI* ui = editModeRelocationUI.Get();
    if (!ui || !AcceptPlacing(minion)) return;
    // A refusal is only logged. The buttons are then redrawn from the model's places, so they show
    // what it really holds rather than what was asked for.
    if (!model->RelocateMinion(index, minion)) engine::log::Warningf("TowerDefensePresenter: minion slot {} refused the minion", index);
    ui->UpdateMinionButton(model->PlaceMinions());
    ui->HideMinionStatusUI();
    ui->HideAttackRangeCircle();
    // Comes after the general hide, which would otherwise take away the circle of the slot just
    // filled.
    ui->UpdateMinionAttackRangeCircle(index);
    model->UpdateDefenderEntities();
}

void TowerDefensePresenter::RemoveMinionFromRelocation(int32_t index) {
    UI::EditModeRelocationUI* ui = editModeRelocationUI.Get();
    if (!ui) return;
    // Emptying a slot needs no AcceptPlacing check, as no minion is being put down.
    model->SetEmptyPlaceMinion(index);
    ui->UpdateMinionButton(model->PlaceMinions());
    ui->HideMinionStatusUI();
    ui->HideAttackRangeCircle();
    model->UpdateDefenderEntities();
}

// ---- enhancement

void TowerDefensePresenter::BindEnhanceUI() {
    // Needs an existing screen; EnterEnhance checks HasEnhanceUI first.
    UI::EditModeEnhanceUI* ui = editModeEnhanceUI.Get();
    PlaceTaps()
        .Subscribe([this](const std::pair<int32_t, int32_t>& tap) {
            const auto [place, minionIndex] = tap;
            // The tutorial lets one place through, and its step moves on before the tap is shown.
            if (IsNext(TutorialId::TdWorldRelocateMode)) {
                // Both parts of the tap must match: the right place with another minionIndex is
                // dropped just like a wrong place, and the tutorial stays on its step.
                if (place != TowerDefenseTutorials::FirstMinionPlace || minionIndex != TowerDefenseTutorials::FirstMinionPlace) return;
                GoToTutorial(TutorialId::TdMinionSelectFirst);
            } else if (IsNext(TutorialId::TdWorldTapToLayoutAgainButton)) {
                if (place != TowerDefenseTutorials::DrawnMinionPlace || minionIndex != TowerDefenseTutorials::DrawnMinionPlace) return;
                GoToTutorial(TutorialId::TdMinionSelectGotByGacha);
            } else if (IsActiveWorldTutorial()) {
                // Any other active step of the world's tutorial swallows the tap, so the player
                // cannot leave the guided path.
                return;
            }
            ForwardPlaceTapToEnhance(place, minionIndex);
        })
        .AddTo(stateMachineDisposable);
    ui->AddMinionAsObservable()
        .Subscribe([this](const UI::MinionChoice& choice) { AddMinionFromEnhance(choice.first, choice.second); })
        .AddTo(stateMachineDisposable);
    ui->OnStatusDetailClick().Subscribe([this](const SaveData::LvEntityPtr& m) { OpenMinionDetail(m); }).AddTo(stateMachineDisposable);
    ui->OnHeroDetailClickAsObservable()
        .Subscribe([] {
            // The hero's details open another scene, which is held back until no tutorial step is
            // left.
            if (SaveData::Tutorial::NextTutorialId() != TutorialId::None) return;
            SceneManager::LoadScene(SceneID::TeamUI, true, Team::TeamUIFirstMode::HeroWithEquipList, false);
        })
        .AddTo(stateMachineDisposable);
    ui->OnHideAsObservable()
        .Subscribe([this] {
            // The same guard as in relocation: only a hide during enhanceState runs the leaving
            // steps.
            if (IsCurrent(enhanceState)) OnEnhanceHidden();
        })
        .AddTo(stateMachineDisposable);
    UI::EditModeMessageBroker::OnEnhancedReceiveAsObservable()
        .Subscribe([this] {
            // Enhancements are announced at any time in this mode, but only the one the tutorial
            // waits for moves it on.
            if (!IsNext(TutorialId::TdWorldTapToUpgradeButton)) return;
            HideHud(false);
            GoToTutorial(TutorialId::TdWorldTapToUpgradeOkButton);
        })
        .AddTo(stateMachineDisposable);
}

void TowerDefensePresenter::ShowEnhanceUI() {
    RefreshEditModeHints();
    UI::EditModeEnhanceUI* ui = editModeEnhanceUI.Get();
    // The context is the tap that opened edit mode from playState, and its second part is the
    // minionIndex: a tap of {4, 2} opens the screen on 2. The edit button clears the context
    // first, so the screen then opens with no selection passed.
    if (enhanceStateContext) ui->Show(enhanceStateContext->second);
    else ui->Show();
}

// Called when the player returns from a screen over the world with edit mode still open. The
// status panel is hidden as well, since the minion it shows may have changed meanwhile.
void TowerDefensePresenter::RebuildEnhanceUI() {
    if (UI::EditModeEnhanceUI* ui = editModeEnhanceUI.Get()) {
        ui->UpdateButtons();
        ui->HideMinionStatusUI();
    }
}

void TowerDefensePresenter::ForwardPlaceTapToEnhance(int32_t place, int32_t minionIndex) {
    if (UI::EditModeEnhanceUI* ui = editModeEnhanceUI.Get()) ui->OnRayTargetClick(place, minionIndex);
}

void TowerDefensePresenter::AddMinionFromEnhance(int32_t index, const SaveData::LvEntityPtr& minion) {
    UI::EditModeEnhanceUI* ui = editModeEnhanceUI.Get();
    if (!ui || !AcceptPlacing(minion)) return;
    // This mode writes through SetPlaceMinion, where relocation uses RelocateMinion; a refusal is
    // likewise only logged.
    if (!model->SetPlaceMinion(index, minion)) engine::log::Warningf("TowerDefensePresenter: minion slot {} refused the minion", index);
    ui->UpdateButtons(model->HeroEntity(), model->PlaceMinions());
    ui->UpdateMinionAttackRangeCircle(index);
    model->UpdateDefenderEntities();
    // The steps set here are the ones OnEnhanceHidden looks for when the screen closes, so the two
    // methods must be changed together.
    if (IsNext(TutorialId::TdMinionSelectFirst)) GoToTutorial(TutorialId::TdWorldTapToOkButton);
    else if (IsNext(TutorialId::TdMinionSelectGotByGacha)) GoToTutorial(TutorialId::TdWorldTapToEndLayoutAgainButton);
}

}  // namespace Pellmora::World::TowerDefense::Presentation
