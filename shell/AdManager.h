#pragma once
// Rewarded videos for named placements ("rv_reward", "recovery_stamina", "special_offer",
// "retry_stage"). ShowRewardedAd calls its callback exactly once: false at once when no video
// is ready or another show is still pending; otherwise, when the video closes or fails to
// display, true when the reward came before the close.
#include <functional>
#include <string>

namespace Pellmora::AdManager {

// The ad units, from the service settings (never in the source).
const std::string& RewardedAdUnitId();
const std::string& InterstitialAdUnitId();
const std::string& BannerAdUnitId();

// The start-up hook: subscribes to the ad service's events and arranges the first load
// (which happens once the service reports it is initialised).
void Initialize();
void RegisterStartupHook();

bool IsRewardedAdReady();
void ShowRewardedAd(const std::string& placement, std::function<void(bool)> callback);
// Whether a rewarded show is waiting for its video to close.
bool IsRewardedShowPending();

void LoadAds();
void LoadAd(const std::string& adUnitId);

// Drops every subscription and pending action, as a new process would (tests).
void ResetForTests();

}  // namespace Pellmora::AdManager
