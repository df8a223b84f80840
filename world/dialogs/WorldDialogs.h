#pragma once
// The world screen's own dialogs: settings, the rewarded-video bonus offer, stamina recovery
// and the player level-up.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "progression/HeaderSignal.h"
#include "shell/CommonIcon.h"
#include "world/dialogs/DialogBase.h"

namespace Pellmora::World {

class SettingDialog : public engine::Clonable<SettingDialog, DialogBase> {
public:
    engine::Handle<engine::Button> _hapticsButton;
    engine::Handle<engine::Object> _hapticsOff;
    engine::Handle<engine::Graphic> _privacyPolicy;
    engine::Handle<engine::Button> _okButton;

    // The privacy-policy address is a product setting (engine::AppSettings::privacyPolicyUrl);
    // SetPrivacyPolicyURL names another one, and an empty setting opens nothing.
    static const std::string& PrivacyPolicyURL();
    static void SetPrivacyPolicyURL(std::string url);

protected:
    void Start() override;

private:
    void ShowHapticsState();
};

class RvConfirmDialog : public engine::Clonable<RvConfirmDialog, DialogBase> {
public:
    static constexpr const char* Placement = "rv_reward";

    engine::Handle<engine::Text> _emeraldNumLabel, _coinNumLabel;
    engine::Handle<engine::Button> _closeButton, _rvButton;
    engine::Handle<engine::RectTransform> _emeraldParitcleOrigin, _coinParitcleOrigin;

protected:
    void Start() override;

private:
    void OnRewarded();
    bool rewardPending_ = false;  // a video is showing: another tap must not start a second one
};

class StaminaRecoveryDialog : public engine::Clonable<StaminaRecoveryDialog, DialogBase> {
public:
    static constexpr int32_t RvRecoveryStamina = 2;
    static constexpr int32_t EmeraldRecoveryStamina = 6;
    static constexpr int32_t EmeraldRecoveryPrice = 100;
    static constexpr const char* Placement = "recovery_stamina";

    engine::Handle<engine::Button> _rvButton;
    engine::Handle<engine::Text> _rvStaminaLabel;
    engine::Handle<engine::RectTransform> _rvStaminaIcon;
    engine::Handle<engine::Button> _emeraldButton;
    engine::Handle<engine::Text> _emeraldStaminaLabel, _emeraldPriceLabel;
    engine::Handle<engine::RectTransform> _emeraldStaminaIcon;
    engine::Handle<engine::Button> _closeButton;

protected:
    void Start() override;

private:
    bool rewardPending_ = false;
    bool paid_ = false;  // one recovery per dialog, whichever way it was paid
};

class PlayerLevelUpDialog : public engine::Clonable<PlayerLevelUpDialog, DialogBase> {
public:
    engine::Handle<engine::Text> _fromLabel, _toLabel;
    engine::Handle<CommonIcon> _iconTemplate;
    engine::Handle<engine::Button> _okButton;
    engine::Handle<engine::RectTransform> _particleOrigin;
    std::vector<Header::HeaderSignal> _signals;

    using DialogBase::Close;
    // Publishes the kept header signals, then closes.
    void Close() override;

protected:
    void Awake() override;
    void Start() override;

private:
    bool filled_ = false;
};

}  // namespace Pellmora::World
