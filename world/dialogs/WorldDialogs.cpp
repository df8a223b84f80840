/*
 * Runs the settings, video bonus, stamina and level-up dialogs once their controls exist: Start
 * fills in the labels and ties each click to its action, with the connections held in _disposable.
 * The two dialogs with a video share a pattern: a flag blocks further clicks while it plays, and
 * the callback reaches the dialog through a handle, because the dialog may be gone by then.
 * Rewards are stored first, and then a signal is published with the place on screen they come
 * from. The level-up dialog instead collects its signals in Awake and publishes them when it
 * closes.
 */
#include "world/dialogs/WorldDialogs.h"

#include <memory>
#include <string>

#include "data/SaveData.h"
#include "data/UserResourceType.h"
#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/rx/MessageBroker.h"
#include "engine/ui/EventSystem.h"
#include "progression/AchievementUtility.h"
#include "progression/EmeraldUtility.h"
#include "progression/OfflineEarningUtility.h"
#include "progression/PlayerLvUtility.h"
#include "progression/RewardUtility.h"
#include "progression/StaminaUtility.h"
#include "shell/AdManager.h"
#include "shell/HapticManager.h"
#include "shell/KPIEventSender.h"
#include "world/dialogs/DialogWiring.h"

namespace Pellmora::World {

namespace Haptics = Vantorel::Ossery::Haptics;
using DialogWiring::OnEveryClick;
using DialogWiring::OnEveryClose;
using DialogWiring::OnFirstClick;
using DialogWiring::OnFirstClose;
using Signal = Header::HeaderSignal;

namespace {

// Used both for the label and for the reward itself, so the amount promised is the amount given.
constexpr int32_t RvEmerald = 300;

// A handle that no longer leads to an object gives the zero position, so a signal can still be
// published without its icon.
engine::Vec3 PositionOf(const engine::Handle<engine::RectTransform>& rt) {
    const engine::RectTransform* r = rt.Get();
    return r ? r->Position() : engine::Vec3{};
}

// A missing label is skipped, so a dialog built without one of its texts still starts.
void SetText(const engine::Handle<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->text = std::move(text);
}

void Publish(const Signal& signal) { engine::rx::MessageBroker::Default().Publish(signal); }

// The override lives in a function-local static, created empty on first use and shared by the
// getter and the setter.
std::string& PrivacyUrl() {
    static std::string url;
    return url;
}

}  // namespace

// ---- settings

// The product's setting unless start-up code named another address.
const std::string& SettingDialog::PrivacyPolicyURL() {
    // An empty string counts as not set, so passing one to SetPrivacyPolicyURL brings the
    // product's own address back.
    const std::string& set = PrivacyUrl();
    return set.empty() ? engine::Application::Settings().privacyPolicyUrl : set;
}
void SettingDialog::SetPrivacyPolicyURL(std::string url) { PrivacyUrl() = std::move(url); }

void SettingDialog::ShowHapticsState() {
    // The overlay is the OFF look, so it is active exactly when vibration is disabled, hence the
    // negation.
    if (engine::Object* off = _hapticsOff.Get()) off->SetActive(!Haptics::HapticManager::IsEnabled());
}

void SettingDialog::Start() {
    DialogBase::Start();
    ShowHapticsState();
    OnEveryClick(_hapticsButton.Get(), _disposable, [this] {
        const bool enabled = !Haptics::HapticManager::IsEnabled();
        Haptics::HapticManager::SetIsEnabled(enabled);
        ShowHapticsState();
        // Played after the setting is stored and only when it was switched on, so the player feels
        // the effect of the choice at once.
        if (enabled) Haptics::HapticManager::Play(Haptics::HapticType::MediumImpact);
    });
    if (engine::Graphic* link = _privacyPolicy.Get()) {
        // The link is a text with no click event of its own, so the pointer events component
        // supplies one. An existing component is reused.
        auto* events = link->GetObject().GetOrAddComponent<engine::PointerEvents>();
        // The connection is held by a shared pointer so that the lambda given to Disposable below
        // can keep it and cut it when _disposable is disposed. The click handler captures nothing
        // and asks for the address at each click, so one set after the dialog opened is used too.
        auto c = std::make_shared<engine::Connection>(events->onPointerClick.Connect([](const engine::PointerEventData&) {
            const std::string& url = PrivacyPolicyURL();
            if (url.empty()) {
                engine::log::Warning("the privacy policy address is not configured");
                return;
            }
            engine::Application::OpenURL(url);
        }));
        engine::rx::Disposable([c] { c->Disconnect(); }).AddTo(_disposable);
    }
    OnFirstClose(*this, _okButton, _disposable, [this] { Close(); });
}

// ---- rewarded-video bonus

void RvConfirmDialog::Start() {
    DialogBase::Start();
    SetText(_emeraldNumLabel, engine::format::Format("x{0}", RvEmerald));
    SetText(_coinNumLabel, engine::format::Format("x{0}", OfflineEarningUtility::GetRvCoin()));
    OnFirstClose(*this, _closeButton, _disposable, [this] { Close(); });
    OnEveryClick(_rvButton.Get(), _disposable, [this] {
        // One video at a time, and none once the dialog has begun to close.
        if (rewardPending_ || IsClosing()) return;
        rewardPending_ = true;
        // The callback can come after the dialog is destroyed, so it holds a handle and asks it
        // again; a captured this could dangle.
        engine::Handle<RvConfirmDialog> self(this);
        AdManager::ShowRewardedAd(Placement, [self](bool rewarded) {
            RvConfirmDialog* dialog = self.Get();
            // Cleared before the result is looked at, so after a video without a reward the button
            // works again.
            if (dialog) dialog->rewardPending_ = false;
            if (!rewarded) {
                KPIEventSender::SendRewardClosedEvent(Placement, false);
                return;
            }
            // The reward is the player's even if the dialog went while the video played.
            if (dialog && dialog->IsClosing()) dialog = nullptr;
            // From here a null dialog means gone or closing. The reward, the date and the events
            // go ahead either way; only the signals' positions fall back to zero and the final
            // Close is left out.
            RewardUtility::Add(UserResourceType::FreeEmerald, RvEmerald);
            RewardUtility::Add(UserResourceType::Coin, OfflineEarningUtility::GetRvCoin());
            SaveData::SetRvWatchDate(SaveData::Clock::Now());
            Publish(Signal(Signal::SignalType::Emerald, dialog ? PositionOf(dialog->_emeraldParitcleOrigin) : engine::Vec3{}, -1));
            Publish(Signal(Signal::SignalType::Coin, dialog ? PositionOf(dialog->_coinParitcleOrigin) : engine::Vec3{}, -1));
            KPIEventSender::SendRewardClosedEvent(Placement, true);
            AchievementUtility::IncrementCount(AchievementType::SpecialOffer);
            if (dialog) dialog->Close();
        });
    });
}

// ---- stamina

void StaminaRecoveryDialog::Start() {
    DialogBase::Start();
    SetText(_rvStaminaLabel, std::to_string(RvRecoveryStamina));
    SetText(_emeraldStaminaLabel, std::to_string(EmeraldRecoveryStamina));
    SetText(_emeraldPriceLabel, std::to_string(EmeraldRecoveryPrice));
    // Judged once, when the dialog starts. The click handler does not rely on it and goes by the
    // result of Consume.
    if (engine::Button* b = _emeraldButton.Get()) b->SetInteractable(EmeraldUtility::Emerald() >= EmeraldRecoveryPrice);
    OnFirstClose(*this, _closeButton, _disposable, [this] { Close(); });
    OnEveryClick(_rvButton.Get(), _disposable, [this] {
        // Both buttons test the same two flags, so a running video blocks paying with emeralds,
        // and a refill already given blocks the video.
        if (rewardPending_ || paid_ || IsClosing()) return;
        rewardPending_ = true;
        engine::Handle<StaminaRecoveryDialog> self(this);
        AdManager::ShowRewardedAd(Placement, [self](bool rewarded) {
            StaminaRecoveryDialog* dialog = self.Get();
            if (dialog) dialog->rewardPending_ = false;
            if (!rewarded) {
                KPIEventSender::SendRewardClosedEvent(Placement, false);
                return;
            }
            if (dialog && dialog->IsClosing()) dialog = nullptr;
            // Set before the refill and the Close below, so a click that arrives while the dialog
            // is on its way out cannot give a second one.
            if (dialog) dialog->paid_ = true;
            // The current stamina is read when the video ends, not when it was started, so a
            // change in between is kept.
            StaminaUtility::SetStamina(StaminaUtility::Stamina() + RvRecoveryStamina);
            Publish(Signal(Signal::SignalType::Stamina, dialog ? PositionOf(dialog->_rvStaminaIcon) : engine::Vec3{},
                           RvRecoveryStamina));
            KPIEventSender::SendRewardClosedEvent(Placement, true);
            if (dialog) dialog->Close();
        });
    });
    OnFirstClick(_emeraldButton.Get(), _disposable, [this] {
        if (paid_ || rewardPending_ || IsClosing()) return;
        // Stamina only for emeralds actually spent: a failed spending gives nothing.
        if (!EmeraldUtility::Consume(EmeraldRecoveryPrice)) {
            engine::log::Warning("stamina recovery: not enough emeralds");
            return;
        }
        paid_ = true;
        StaminaUtility::SetStamina(StaminaUtility::Stamina() + EmeraldRecoveryStamina);
        // The handler runs on the dialog itself, so the icon's position is taken directly, without
        // the handle check the video callback needs.
        Publish(Signal(Signal::SignalType::Stamina, PositionOf(_emeraldStaminaIcon), EmeraldRecoveryStamina));
        Close();
    });
}

// ---- player level-up

void PlayerLevelUpDialog::Awake() {
    // Fills the dialog from the pending level-up. The filled_ flag keeps a second Awake from
    // adding the reward icons and the signals again.
    DialogBase::Awake();
    if (filled_) return;
    filled_ = true;
    SetText(_fromLabel, std::to_string(PlayerLvUtility::PrevLevel()));
    SetText(_toLabel, std::to_string(SaveData::PlayerLevel()));
    CommonIcon* iconTemplate = _iconTemplate.Get();
    for (const RewardData& reward : PlayerLvUtility::GetLevelUpRewards()) {
        if (iconTemplate) {
            // The copies go under the template's own parent, the layout row, which places them.
            engine::Transform* parent = iconTemplate->GetObject().GetTransform().Parent();
            engine::Object* copy = engine::Instantiate(iconTemplate->GetObject(), parent ? &parent->GetObject() : nullptr);
            if (CommonIcon* icon = copy ? copy->GetComponent<CommonIcon>() : nullptr)
                icon->Init(reward.Id(), static_cast<int64_t>(reward.Param()));
        }
        // Only coins, emeralds and player experience have a signal here; other rewards get just
        // their icon. Two coin entries would give two Coin signals.
        switch (reward.Id()) {
            case static_cast<uint64_t>(UserResourceType::Coin):
                _signals.emplace_back(Signal::SignalType::Coin, PositionOf(_particleOrigin), -1);
                break;
            case static_cast<uint64_t>(UserResourceType::FreeEmerald):
                _signals.emplace_back(Signal::SignalType::Emerald, PositionOf(_particleOrigin), -1);
                break;
            case static_cast<uint64_t>(UserResourceType::PlayerExp):
                _signals.emplace_back(Signal::SignalType::PlayerLevel, PositionOf(_particleOrigin), -1);
                break;
            default: break;
        }
    }
    // Hidden after the loop, once the last copy has been taken from it.
    if (iconTemplate) iconTemplate->GetObject().SetActive(false);
    // Has to come last, since the label above still reads the previous level that this call
    // resets.
    PlayerLvUtility::ResetPrevLevel();
}

void PlayerLevelUpDialog::Start() {
    DialogBase::Start();
    OnEveryClose(*this, _okButton, _disposable, [this] { Close(); });
}

void PlayerLevelUpDialog::Close() {
    // The ok button and a background tap together publish the signals once.
    if (IsClosing()) return;
    // The signals go out before the base class closes the dialog, with the positions recorded in
    // Awake.
    for (const Signal& signal : _signals) Publish(signal);
    DialogBase::Close();
}

}  // namespace Pellmora::World
