#pragma once
// Fakes of every service, for tests. Each records the calls made on it as readable lines
// ("CustomEvent(ad_open_reward, \"special_offer=1;\")") and lets the test play the service's
// side (ads becoming ready, rewards, closes, failures). Callbacks a call causes still come on a
// later frame, as the real services' do; events a test fires come at once.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/DesktopNotificationPlatform.h"
#include "sdk/Services.h"

namespace sdk {

class FakeAdService final : public IAdService {
public:
    void SetSdkKey(const std::string& key) override;
    void SetUserId(const std::string& userId) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized; }
    void LoadBanner(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    // The service's side.
    void SetReady(const std::string& adUnitId, bool ready) { readyUnits[adUnitId] = ready; }
    void FireLoadFailed(const std::string& adUnitId);
    void FireDisplayFailed(const std::string& adUnitId);
    void FireReward(const std::string& adUnitId);
    void FireHidden(const std::string& adUnitId);

    bool initialized = false;
    bool completesInitialization = true;  // InitializeSdk reports initialised on the next frame
    bool sdkKeySet = false;               // whether a key of the right form was given (never kept)
    std::string userId;
    std::map<std::string, bool> readyUnits;
    std::string lastPlacement;
    std::vector<std::string> calls;
};

class FakeKpiAnalytics final : public IKpiAnalytics {
public:
    void Initialize() override;
    bool IsInitialized() const override { return initialized; }
    void CustomEvent(const std::string& name) override;
    void CustomEvent(const std::string& name, float value) override;
    void CustomEvent(const std::string& name, const std::string& text) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage) override;
    void AdEvent(AdEventType type, const std::string& placement) override;
    void SetUserAttribute(const std::string& name, int32_t value) override;

    bool initialized = false;
    bool completesInitialization = true;  // Initialize reports initialised on the next frame
    std::vector<std::string> calls;       // Initialize is not recorded here: see initializeCount
    int initializeCount = 0;
};

class FakeSecondAnalytics final : public ISecondAnalytics {
public:
    void Initialize() override { ++initializeCount; }
    int initializeCount = 0;
};

class FakeAttribution final : public IAttribution {
public:
    void Start(const AttributionConfig& config) override {
        ++startCount;
        lastConfig = config;
    }
    int startCount = 0;
    AttributionConfig lastConfig;
};

class FakeSocial final : public ISocial {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitialized, std::function<void(bool)> onHideUnity) override;
    void ActivateApp() override { ++activateCount; }
    void LogAppEvent(const std::string& name, const AppEventParameters& parameters) override;

    // Calls the hide callback given to Init, as the service's own screens would.
    void SetGameShown(bool shown);

    bool initialized = false;
    bool completesInitialization = true;  // Init calls back on the next frame
    bool initSucceeds = true;
    int initCount = 0;
    int activateCount = 0;
    std::function<void(bool)> onHideUnity;
    std::vector<std::string> calls;  // the app events
};

class FakeNotificationPlatform final : public INotificationPlatform {
public:
    void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    void CancelAllNotifications() override;

    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;  // what is pending now
    std::vector<std::string> calls;                // "Send(title, text, fire time)", "CancelAll"
    int nextId = 1;
};

class FakeHaptics final : public IHaptics {
public:
    void PlayPreset(int preset) override { played.push_back(preset); }
    void SetHapticsActive(bool a) override {
        active = a;
        activeCalls.push_back(a);
    }
    bool IsSupported() const override { return supported; }

    std::vector<int> played;  // every preset asked for, whatever the switch
    bool active = true;
    std::vector<bool> activeCalls;
    bool supported = true;
};

// Every fake at once, put in the current engine's service set.
struct FakeServices {
    std::shared_ptr<FakeAdService> ads = std::make_shared<FakeAdService>();
    std::shared_ptr<FakeKpiAnalytics> kpi = std::make_shared<FakeKpiAnalytics>();
    std::shared_ptr<FakeSecondAnalytics> secondAnalytics = std::make_shared<FakeSecondAnalytics>();
    std::shared_ptr<FakeAttribution> attribution = std::make_shared<FakeAttribution>();
    std::shared_ptr<FakeSocial> social = std::make_shared<FakeSocial>();
    std::shared_ptr<FakeNotificationPlatform> notifications = std::make_shared<FakeNotificationPlatform>();
    std::shared_ptr<FakeHaptics> haptics = std::make_shared<FakeHaptics>();

    static FakeServices Install();
};

}  // namespace sdk
