#pragma once
// The ad mediation service: initialised with a key and a user id, rewarded videos per ad unit
// and placement, and events for load failure, display failure, closing and reward. Events
// name the unit they concern; they arrive on a later frame, on the main thread.
#include <string>

#include "engine/core/Event.h"

namespace sdk {

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

struct AdInfo {
    std::string adUnitId;
    std::string placement;
};

class IAdService {
public:
    virtual ~IAdService() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Starts the service; OnSdkInitialized follows on a later frame.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadBanner(const std::string& adUnitId) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    engine::Event<> OnSdkInitialized;
    engine::Event<const std::string&, const AdErrorInfo&> OnAdLoadFailed;
    engine::Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailed;
    engine::Event<const std::string&, const AdInfo&> OnAdHidden;
    engine::Event<const std::string&, const AdInfo&> OnAdReceivedReward;
};

}  // namespace sdk
