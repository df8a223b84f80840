/*
 * Shows one minion's figures and buys its next levels. Show fills the views through UpdateUI,
 * which stores the saved copy in entity, and then makes the dialog active. Clicks and hold repeats
 * both end in LevelUp; a bought level is published on the broker, and the dialog's own
 * subscription leads back to UpdateUI, just as for a level bought elsewhere.
 */
#include "world/dialogs/MinionDetailDialog.h"

#include <algorithm>
#include <cctype>

#include "data/AttackRange.h"
#include "data/UnitStatus.h"
#include "engine/log/Log.h"
#include "engine/task/CancellationToken.h"
#include "shell/HapticManager.h"
#include "shell/IconBase.h"
#include "team/UITeamUtility.h"
#include "world/dialogs/EditModeMessageBroker.h"
#include "world/dialogs/DialogWiring.h"
#include "world/towerdefense/domain/EnhanceUtility.h"

namespace Pellmora::World {

namespace EnhanceUtility = TowerDefense::Domain::EnhanceUtility;
namespace EditModeMessageBroker = TowerDefense::UI::EditModeMessageBroker;
using Vantorel::Ossery::Haptics::HapticType;
namespace HapticManager = Vantorel::Ossery::Haptics::HapticManager;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative char values, which
// bytes outside ASCII can be.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void SetText(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.Get()) label->SetText(text);
}

// A copy handed over before a visit to the team screen may be behind the save.
SaveData::LvEntityPtr Current(const SaveData::LvEntityPtr& minion) {
    SaveData::LvEntityPtr saved = EnhanceUtility::FindSavedMinion(minion);
    // A minion with no saved record is shown from the caller's own copy.
    return saved ? saved : minion;
}

}  // namespace

// Made inactive: it neither shows nor starts until Show.
void MinionDetailDialog::Awake() { GetObject().SetActive(false); }

// Filled before it becomes active, so the previous minion's figures are not on view when it opens.
void MinionDetailDialog::Show(const SaveData::LvEntityPtr& minion) {
    UpdateUI(minion);
    GetObject().SetActive(true);
}

void MinionDetailDialog::Start() {
    DialogBase::Start();
    engine::Button* button = levelUpButton.Get();
    if (button) {
        // The click handler keeps a Handle, not a raw pointer, and asks it again at each click.
        // With no detector, every click counts as a plain tap.
        engine::Handle<Team::UILongTapButtonDetectBehaviour> detector = longTapButtonDetect;
        // The click that ends a hold which has fired is the end of the hold, not one more level.
        DialogWiring::OnEveryClick(button, _disposable, [this, detector] {
            const Team::UILongTapButtonDetectBehaviour* d = detector.Get();
            if (!(d && d->HoldFiredInCurrentPress())) LevelUp();
        });
        if (Team::UILongTapButtonDetectBehaviour* d = detector.Get()) {
            d->OnLongTapFiredAsObservable().Subscribe([this] { LevelUp(); }).AddTo(_disposable);
            // The loop runs detached, so the destroy token is what ends it with the dialog.
            d->LongTapLoopAsync(engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
        }
    }
    DialogWiring::OnEveryClose(*this, closeButton, _disposable, [this] { Close(); });
    EditModeMessageBroker::OnEnhancedReceiveAsObservable().Subscribe([this] { UpdateUI(entity); }).AddTo(_disposable);
}

// A hold repeat comes from the detector and not through the button's click, so interactability has
// to be tested here as well. The other tests drop calls without a minion or during closing.
void MinionDetailDialog::LevelUp() {
    const engine::Button* button = levelUpButton.Get();
    if (!button || !button->IsInteractable() || !entity || IsClosing()) return;
    SaveData::LvEntityPtr levelled = EnhanceUtility::EnhanceMinion(entity);
    // Done before the outcome is looked at, so the button already matches the save when the next
    // hold repeat tests it.
    UpdateButtonState(entity);
    if (!levelled) {
        UpdateUI(entity);
        return;
    }
    // On success there is no direct UpdateUI call: the subscription made in Start does the
    // refresh. A failed purchase refreshes only this dialog, with no message and no haptic.
    EditModeMessageBroker::PublishOnEnhancedMessage();
    HapticManager::Play(HapticType::MediumImpact);
}

void MinionDetailDialog::UpdateUI(const SaveData::LvEntityPtr& minion) {
    engine::log::Debug("MinionDetailDialog UpdateUI");
    // The argument may be a reference to entity itself, as in the subscription in Start, so the
    // code below reads entity only. If it ends up null, the texts stay as they were and LevelUp
    // does nothing.
    entity = Current(minion);
    if (!entity) return;
    const EnhanceUtility::EnhanceInfo info = EnhanceUtility::GetMinionEnhanceInfo(entity);
    SetText(nameText, info.Name);
    if (engine::Image* portrait = minionImage.Get()) portrait->SetSprite(IconBase::LoadIconSprite(std::to_string(info.Id)));
    // The stars of the owned unit: a merged minion outranks its record.
    SetRank(entity->rank);
    SetText(attackRangeText, Lower(AttackRangeExtension::ToTextString(info.AttackRange)));
    SetText(descriptionText, info.Description);
    SetText(levelText, std::to_string(info.Level));
    auto status = MinionStatus::CreateByEntity(entity);
    SetText(attackText, std::to_string(status ? status->MaxAtk() : 0));
    const bool isLvMax = info.Level >= info.MaxLevel;
    SetText(priceText, GetCostString(info.CoinCost, EnhanceUtility::UserCoin(), isLvMax));
    SetText(materialText, GetCostString(info.MaterialCost, EnhanceUtility::UserMaterial(), isLvMax));
    UpdateButtonState(entity);
}

void MinionDetailDialog::UpdateButtonState(const SaveData::LvEntityPtr& minion) {
    const EnhanceUtility::EnhanceInfo info = EnhanceUtility::GetMinionEnhanceInfo(Current(minion));
    // Both conditions are needed: a minion at its maximum level keeps the button off however much
    // the player holds.
    const bool canLevelUp = info.CanBuy && info.BelowMaxLevel();
    if (engine::Button* b = levelUpButton.Get()) b->SetInteractable(canLevelUp);
    if (Team::UILevelUpIconBehaviour* icon = levelUpIcon.Get()) icon->SetActive(canLevelUp);
}

// Rank 3 with five stars lights indexes 0 to 2 and darkens 3 and 4. The index is cast to signed so
// that a negative rank darkens them all instead of comparing as a huge unsigned number.
void MinionDetailDialog::SetRank(int32_t rank) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::Object* star = stars[i].Get()) star->SetActive(static_cast<int32_t>(i) < rank);
}

std::string MinionDetailDialog::GetCostString(int64_t price, int64_t held, bool isLvMax) {
    return Team::UITeamUtility::GetCostString(price, held, isLvMax);
}

void MinionDetailDialog::Close() {
    // The portrait goes before the dialog does.
    if (engine::Image* portrait = minionImage.Get()) portrait->SetSprite(nullptr);
    DialogBase::Close();
}

}  // namespace Pellmora::World
