#include "shell/AdManager.h"

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/log/Log.h"
#include "engine/app/Application.h"
#include "sdk/Dispatcher.h"
#include "sdk/ServiceSettings.h"
#include "sdk/Services.h"
#include "shell/KPIEventSender.h"

namespace Pellmora::AdManager {
namespace {

struct State {
    std::function<void()> _onCloseInterstitial;
    std::function<void()> _onCloseRewarded;
    std::function<void()> _onRewarded;
    bool rewardedPending = false;
    // The service the handlers are subscribed to, and whether the initialised handler is in.
    sdk::IAdService* service = nullptr;
    bool initializedHandlerAdded = false;
    std::vector<engine::ScopedConnection> connections;
};

State& S() {
    static State state;
    return state;
}

void Clear() {
    auto& s = S();
    s.connections.clear();
    s = State{};
}

void InvokeOnClose(const std::string& adUnitId) {
    auto& s = S();
    std::function<void()> action;
    if (adUnitId == InterstitialAdUnitId()) {
        action = std::move(s._onCloseInterstitial);
        s._onCloseInterstitial = nullptr;
    } else if (adUnitId == RewardedAdUnitId()) {
        action = std::move(s._onCloseRewarded);
        s._onCloseRewarded = nullptr;
        // A reward after the close no longer counts, and the next show may start.
        s._onRewarded = nullptr;
        s.rewardedPending = false;
    }
    if (action) action();
}

void OnAdLoadFailed(const std::string& adUnitId, const sdk::AdErrorInfo&) {
    // Retried quietly after a second of game time, for as long as it takes.
    sdk::PostAfter(1.f, sdk::DelayClock::Scaled, [adUnitId] { LoadAd(adUnitId); });
}

void OnAdClosed(const std::string& adUnitId) {
    InvokeOnClose(adUnitId);
    LoadAd(adUnitId);
}

void OnAdReceivedReward(const std::string&, const sdk::AdInfo&) {
    auto& s = S();
    auto action = std::move(s._onRewarded);
    s._onRewarded = nullptr;
    if (action) action();
}

}  // namespace

const std::string& RewardedAdUnitId() { return sdk::Settings().rewardedAdUnitId; }
const std::string& InterstitialAdUnitId() { return sdk::Settings().interstitialAdUnitId; }
const std::string& BannerAdUnitId() { return sdk::Settings().bannerAdUnitId; }

void Initialize() {
    // A show still pending on a service from before (an earlier engine) can never close now.
    Clear();
    auto& s = S();
    sdk::IAdService& ads = sdk::Ads();
    s.service = &ads;
    s.connections.emplace_back(ads.OnAdLoadFailed.Connect(&OnAdLoadFailed));
    s.connections.emplace_back(ads.OnAdDisplayFailed.Connect(
        [](const std::string& unit, const sdk::AdErrorInfo&, const sdk::AdInfo&) { OnAdClosed(unit); }));
    s.connections.emplace_back(ads.OnAdHidden.Connect([](const std::string& unit, const sdk::AdInfo&) { OnAdClosed(unit); }));
    s.connections.emplace_back(ads.OnAdReceivedReward.Connect(&OnAdReceivedReward));
    LoadAds();
}

void RegisterStartupHook() {
    engine::Application::AddStartupHook(engine::StartupPhase::BeforeFirstScene, "AdManager.Initialize", &Initialize);
}

void LoadAds() {
    auto& s = S();
    sdk::IAdService& ads = sdk::Ads();
    if (ads.IsInitialized()) {
        LoadAd(RewardedAdUnitId());
        return;
    }
    // One handler for the life of the service: each time it reports initialised, load again.
    if (s.initializedHandlerAdded && s.service == &ads) return;
    s.initializedHandlerAdded = true;
    s.connections.emplace_back(ads.OnSdkInitialized.Connect([] { LoadAds(); }));
}

void LoadAd(const std::string& adUnitId) {
    sdk::IAdService& ads = sdk::Ads();
    if (adUnitId == BannerAdUnitId())
        ads.LoadBanner(adUnitId);
    else if (adUnitId == InterstitialAdUnitId())
        ads.LoadInterstitial(adUnitId);
    else if (adUnitId == RewardedAdUnitId())
        ads.LoadRewardedAd(adUnitId);
}

bool IsRewardedAdReady() { return sdk::Ads().IsRewardedAdReady(RewardedAdUnitId()); }

bool IsRewardedShowPending() { return S().rewardedPending; }

void ShowRewardedAd(const std::string& placement, std::function<void(bool)> callback) {
    auto& s = S();
    if (s.rewardedPending) {
        // Replacing the pending show's actions would leave its caller waiting for ever.
        engine::log::Warningf("A rewarded video is still showing; the show for {} is refused", placement);
        if (callback) callback(false);
        return;
    }
    if (!IsRewardedAdReady()) {
        if (callback) callback(false);
        return;
    }
    auto rewarded = std::make_shared<bool>(false);
    s._onRewarded = [rewarded] { *rewarded = true; };
    s._onCloseRewarded = [rewarded, callback = std::move(callback)] {
        if (callback) callback(*rewarded);
    };
    s.rewardedPending = true;
    sdk::Ads().ShowRewardedAd(RewardedAdUnitId(), placement);
    KPIEventSender::SendRewardStartEvent(placement);
}

void ResetForTests() { Clear(); }

}  // namespace Pellmora::AdManager
