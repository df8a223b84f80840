#pragma once
// The desktop stand-in for the ad mediation service. A unit is ready a moment (the settings'
// adLoadSeconds, real time) after it is loaded; showing the rewarded unit opens the modal
// "Rewarded video" overlay, which counts down in real time: watched to the end it sends the
// reward event and then the hidden event, closed early only the hidden event. The settings
// can force every load or every display to fail.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "sdk/IAdService.h"
#include "sdk/RewardedVideoOverlay.h"

namespace sdk {

class DesktopAdService final : public IAdService {
public:
    DesktopAdService();
    ~DesktopAdService() override;

    void SetSdkKey(const std::string& key) override;
    void SetUserId(const std::string& userId) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void LoadBanner(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    // The overlay, for its view; CloseVideo is its close button.
    const RewardedVideoOverlay& Overlay() const { return overlay_; }
    void CloseVideo();

private:
    struct Unit {
        bool loading = false;
        bool ready = false;
    };
    void Load(const std::string& adUnitId, const char* kind);
    void FailDisplay(const std::string& adUnitId, const std::string& placement, int code, const char* why);
    void Tick();
    template <class F> void Later(float seconds, F fn);

    engine::Engine* engine_;
    int tickHandler_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialized_ = false;
    bool initializing_ = false;
    std::string userId_;
    std::map<std::string, Unit> units_;
    RewardedVideoOverlay overlay_;
    std::string showingUnit_;
    int64_t openedFrame_ = -1;
    engine::Handle<engine::Component> view_;
};

}  // namespace sdk
