/*
 * Fills the battle's result views and exposes their buttons as observables. The reward dialogs
 * clone an icon template under a parent once per reward, while the defeat dialogs set texts and
 * button states. Awake hides each dialog and Show makes it active; filling it is a separate step
 * that does neither. The roll-back and try-again dialogs also subscribe to their own close control
 * in Start, and those subscriptions are held in _disposable.
 */
#include "world/dialogs/ResultDialogs.h"

#include <string>

#include "data/UserResourceType.h"
#include "engine/rx/FromEvent.h"
#include "shell/KPIEventSender.h"

namespace Pellmora::World {

namespace {

// A fixed amount shown on stage and first-time zone clears alike; it does not come from QuestData.
constexpr int32_t ClearFreeEmerald = 30;

// A missing button gives a stream that never fires, so callers can subscribe without a null test.
// The handle is resolved when this is called, so a button assigned later is not picked up by an
// earlier stream.
engine::rx::Observable<engine::rx::Unit> Clicks(const engine::Handle<engine::Button>& button) {
    engine::Button* b = button.Get();
    return b ? engine::rx::FromEvent(b->onClick) : engine::rx::Observable<engine::rx::Unit>::Never();
}

// Adds one icon and removes none: filling the same dialog twice leaves two sets of icons.
void AddIcon(const engine::Handle<CommonIcon>& iconTemplate, const engine::Handle<engine::RectTransform>& parent,
             UserResourceType type, int64_t amount) {
    CommonIcon* t = iconTemplate.Get();
    engine::RectTransform* p = parent.Get();
    if (!t || !p) return;
    engine::Object* copy = engine::Instantiate(t->GetObject(), &p->GetObject());
    if (!copy) return;
    // The copy is switched on explicitly, so the template itself may stand inactive in the scene.
    copy->SetActive(true);
    if (CommonIcon* icon = copy->GetComponent<CommonIcon>()) icon->Init(type, amount);
}

// Coins are passed apart from the quest because the callers count them differently: a stage clear
// gives coin plus coinEvery, a zone clear's first-time group coin alone.
void AddClearIcons(const engine::Handle<CommonIcon>& iconTemplate, const engine::Handle<engine::RectTransform>& parent,
                   int64_t coin, const QuestData& quest) {
    AddIcon(iconTemplate, parent, UserResourceType::Coin, coin);
    AddIcon(iconTemplate, parent, UserResourceType::CharacterExp, quest.characterExp);
    AddIcon(iconTemplate, parent, UserResourceType::EquipExp, quest.equipExp);
    AddIcon(iconTemplate, parent, UserResourceType::PlayerExp, quest.playerExp);
    AddIcon(iconTemplate, parent, UserResourceType::FreeEmerald, ClearFreeEmerald);
}

// Zone 3, stage 10 gives "3-10".
std::string ZoneStage(const QuestData& quest) { return std::to_string(quest.zone) + "-" + std::to_string(quest.stage); }

void SetText(const engine::Handle<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->text = std::move(text);
}

void SetShown(engine::Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// ---- stage clear

void ClearStageDialog::Awake() {
    DialogBase::Awake();
    GetObject().SetActive(false);
}

void ClearStageDialog::Show() { GetObject().SetActive(true); }

// Call it once per clear: each call adds another set of icons and sends another boss-complete
// event. Widening before the sum matters: 2,000,000,000 + 1,000,000,000 is beyond the int32 limit
// of 2,147,483,647.
void ClearStageDialog::SetData(const QuestData& quest) {
    SetText(stageNumber, std::to_string(quest.stage));
    // Coins in 64 bits: a large row must not wrap to a negative amount.
    AddClearIcons(commonIconTemplate, rewardIconParent, int64_t{quest.coin} + quest.coinEvery, quest);
    KPIEventSender::SendBossCompleteEvent(ZoneStage(quest));
}

// ---- zone clear

void ClearZoneDialog::Awake() {
    DialogBase::Awake();
    GetObject().SetActive(false);
}

void ClearZoneDialog::Show() { GetObject().SetActive(true); }

// Goes to its own parent, apart from the first-time icons. With coin 500 and coinEvery 100, a zone
// clear shows 100 here and 500 in the first-time group, where a stage clear shows a single 600.
void ClearZoneDialog::SetEveyReward(int32_t coinEvery) {
    AddIcon(commonIconTemplate, rewardIconParent, UserResourceType::Coin, coinEvery);
}

// Only reveals the group; its icons come from SetFirstTimeReward, so a first clear needs both
// calls.
void ClearZoneDialog::ShowFirstTimeReward() {
    if (engine::RectTransform* group = firstTimeReward.Get()) group->GetObject().SetActive(true);
}

// The boss-complete event is sent from here and not from SetEveyReward, so a zone clear filled
// with the repeat reward alone sends none from this dialog.
void ClearZoneDialog::SetFirstTimeReward(const QuestData& quest) {
    AddClearIcons(commonIconTemplate, firstTimeRewardIconParent, quest.coin, quest);
    KPIEventSender::SendBossCompleteEvent(ZoneStage(quest));
}

engine::rx::Observable<engine::rx::Unit> ClearZoneDialog::OnNextClickAsObservable() const { return Clicks(nextButton); }

// ---- defeat

void DefeatDialog::Awake() {
    DialogBase::Awake();
    GetObject().SetActive(false);
}

void DefeatDialog::Show() { GetObject().SetActive(true); }

// Zone 2, wave 7 reads "2-7".
void DefeatDialog::SetData(int32_t zone, int32_t wave) {
    SetText(reachWaveNumber, std::to_string(zone) + "-" + std::to_string(wave));
}

void DefeatDialog::ShowNewRecord(bool show) { SetShown(newRecord.Get(), show); }

engine::rx::Observable<engine::rx::Unit> DefeatDialog::OnRollBackButtonClickAsObservable() const {
    return Clicks(rollBackButton);
}
engine::rx::Observable<engine::rx::Unit> DefeatDialog::OnRetryAgainButtonClickAsObservable() const {
    return Clicks(tryAgainButton);
}

// ---- roll-back

void DefeatRollBackDialog::Awake() {
    DialogBase::Awake();
    GetObject().SetActive(false);
}

void DefeatRollBackDialog::Show() { GetObject().SetActive(true); }

void DefeatRollBackDialog::Start() {
    DialogBase::Start();
    // The defeat dialog below stays; the battle hears the close through OnCloseClick.
    OnCloseClick().Subscribe([this](engine::rx::Unit) { Close(false); }).AddTo(_disposable);
}

// Equal numbers mean there is one choice. For 5 and 8 both buttons show, the left one at x -105;
// for 8 and 8 the right one is hidden and the left moves to x 0. Both states are written on every
// call, so the dialog can be filled again with other numbers.
void DefeatRollBackDialog::SetData(int32_t leftStageNum, int32_t rightStageNum) {
    const bool both = leftStageNum != rightStageNum;
    if (engine::Button* right = rollBackRightButton.Get()) right->GetObject().SetActive(both);
    // The only choice stands in the middle.
    if (engine::Button* left = rollBackLeftButton.Get())
        if (auto* rect = left->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {both ? -ButtonOffset : 0.f, rect->anchoredPosition.y};
    // The HUD and the defeat say "wave" for what is played: these buttons say so too.
    SetText(leftButtonText, "Wave " + std::to_string(leftStageNum));
    // Set even while the right button is hidden, which is harmless as its object is inactive.
    SetText(rightButtonText, "Wave " + std::to_string(rightStageNum));
}

engine::rx::Observable<engine::rx::Unit> DefeatRollBackDialog::OnRollBackLeftClick() const {
    return Clicks(rollBackLeftButton);
}
engine::rx::Observable<engine::rx::Unit> DefeatRollBackDialog::OnRollBackRightClick() const {
    return Clicks(rollBackRightButton);
}
// Built on the base's close control rather than Clicks, so the back key counts as a close too. The
// dialog and the battle can each subscribe to it.
engine::rx::Observable<engine::rx::Unit> DefeatRollBackDialog::OnCloseClick() const {
    return OnCloseControlAsObservable(closeButton);
}

// ---- try again

void DefeatTryAgainDialog::Awake() {
    DialogBase::Awake();
    GetObject().SetActive(false);
}

void DefeatTryAgainDialog::Show() { GetObject().SetActive(true); }

void DefeatTryAgainDialog::Start() {
    DialogBase::Start();
    // The dialog closes itself on this stream, so a listener outside need only handle what follows
    // the close.
    OnCloseClick().Subscribe([this](engine::rx::Unit) { Close(false); }).AddTo(_disposable);
}

void DefeatTryAgainDialog::SetData(int32_t emeraldCount) { SetText(emeraldText, std::to_string(emeraldCount)); }

// The reward and emerald buttons are switched separately, so either can be offered without the
// other.
void DefeatTryAgainDialog::SetEnableRewardButton(bool enable) {
    if (engine::Button* b = rewardButton.Get()) b->SetInteractable(enable);
}
void DefeatTryAgainDialog::SetEnableEmeraldButton(bool enable) {
    if (engine::Button* b = emeraldButton.Get()) b->SetInteractable(enable);
}

engine::rx::Observable<engine::rx::Unit> DefeatTryAgainDialog::OnRewardClick() const { return Clicks(rewardButton); }
engine::rx::Observable<engine::rx::Unit> DefeatTryAgainDialog::OnEmeraldClick() const { return Clicks(emeraldButton); }
engine::rx::Observable<engine::rx::Unit> DefeatTryAgainDialog::OnCloseClick() const {
    return OnCloseControlAsObservable(closeButton);
}

}  // namespace Pellmora::World
