/*
 * Service implementations that a test can steer and inspect. Calls are recorded as text or
 * counted, and outcomes come from fields set beforehand or from the Fire methods. Completed
 * initialisation is posted through the dispatcher, so it takes effect only when a later frame
 * runs. Install puts one set of these into the shared ServiceSet and returns it.
 */
#include "sdk/FakeServices.h"

#include <fmt/format.h>

#include "sdk/Dispatcher.h"
#include "sdk/ServiceSettings.h"

namespace sdk {

// ---- ads

void FakeAdService::SetSdkKey(const std::string& key) {
    // Keeps only whether the key has the right form, so a malformed key leaves this false.
    sdkKeySet = ServiceSettings::IsAdSdkKeyForm(key);
    calls.push_back("SetSdkKey");
}

void FakeAdService::SetUserId(const std::string& id) {
    userId = id;
    calls.push_back("SetUserId");
}

void FakeAdService::InitializeSdk() {
    calls.push_back("InitializeSdk");
    // With completesInitialization off, the call is recorded but never answered, like a service
    // that does not come up.
    if (!completesInitialization) return;
    Post([this] {
        // Set before the event, so a handler that checks the flag already sees true.
        initialized = true;
        OnSdkInitialized.Emit();
    });
}

void FakeAdService::LoadBanner(const std::string& u) { calls.push_back(fmt::format("LoadBanner({})", u)); }
void FakeAdService::LoadInterstitial(const std::string& u) { calls.push_back(fmt::format("LoadInterstitial({})", u)); }
// Loading only records the call; the unit counts as ready once readyUnits says so.
void FakeAdService::LoadRewardedAd(const std::string& u) { calls.push_back(fmt::format("LoadRewardedAd({})", u)); }

bool FakeAdService::IsRewardedAdReady(const std::string& u) const {
    auto it = readyUnits.find(u);
    return it != readyUnits.end() && it->second;
}

void FakeAdService::ShowRewardedAd(const std::string& u, const std::string& placement) {
    calls.push_back(fmt::format("ShowRewardedAd({}, {})", u, placement));
    // Spends the readiness without checking that there was any, and emits nothing; the outcome is
    // sent with the Fire methods.
    readyUnits[u] = false;
    // The Fire methods report this latest placement, whichever unit they are called for.
    lastPlacement = placement;
}

void FakeAdService::FireLoadFailed(const std::string& u) { OnAdLoadFailed.Emit(u, AdErrorInfo{-1, "fake load failure"}); }
void FakeAdService::FireDisplayFailed(const std::string& u) {
    OnAdDisplayFailed.Emit(u, AdErrorInfo{-1, "fake display failure"}, AdInfo{u, lastPlacement});
}
// To play a video watched to the end as DesktopAdService does, fire the reward first and then the
// hidden event.
void FakeAdService::FireReward(const std::string& u) { OnAdReceivedReward.Emit(u, AdInfo{u, lastPlacement}); }
void FakeAdService::FireHidden(const std::string& u) { OnAdHidden.Emit(u, AdInfo{u, lastPlacement}); }

// ---- KPI analytics

void FakeKpiAnalytics::Initialize() {
    ++initializeCount;
    if (!completesInitialization) return;
    // completesInitialization is read again here, so switching it off before the callback runs
    // leaves initialized as it was.
    Post([this] { initialized = initialized || completesInitialization; });
}

void FakeKpiAnalytics::CustomEvent(const std::string& name) { calls.push_back(fmt::format("CustomEvent({})", name)); }
void FakeKpiAnalytics::CustomEvent(const std::string& name, float value) {
    calls.push_back(fmt::format("CustomEvent({}, {})", name, value));
}
void FakeKpiAnalytics::CustomEvent(const std::string& name, const std::string& text) {
    // The quotes tell the overloads apart: the text 1.5 is recorded as CustomEvent(x, "1.5"), the
    // number as CustomEvent(x, 1.5).
    calls.push_back(fmt::format("CustomEvent({}, \"{}\")", name, text));
}
void FakeKpiAnalytics::ProgressionEvent(ProgressionStatus s, const std::string& env, const std::string& stage) {
    calls.push_back(fmt::format("ProgressionEvent({}, {}, {})", ToString(s), env, stage));
}
void FakeKpiAnalytics::AdEvent(AdEventType type, const std::string& placement) {
    calls.push_back(fmt::format("AdEvent({}, {})", ToString(type), placement));
}
void FakeKpiAnalytics::SetUserAttribute(const std::string& name, int32_t value) {
    calls.push_back(fmt::format("SetUserAttribute({}, {})", name, value));
}

// ---- social

void FakeSocial::Init(std::function<void()> onInitialized, std::function<void(bool)> hide) {
    ++initCount;
    onHideUnity = std::move(hide);
    if (!completesInitialization) return;
    Post([this, onInitialized = std::move(onInitialized)] {
        // onInitialized runs whether or not initSucceeds is set, so the caller has to check the
        // flag to learn of a failure.
        initialized = initSucceeds;
        if (onInitialized) onInitialized();
    });
}

void FakeSocial::LogAppEvent(const std::string& name, const AppEventParameters& parameters) {
    // A number score of 3 and a text mode of easy give name(score=3, mode="easy"); no parameters
    // give name().
    std::string text = name + "(";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i) text += ", ";
        const auto& [key, value] = parameters[i];
        text += key + "=";
        text += std::holds_alternative<int32_t>(value) ? std::to_string(std::get<int32_t>(value))
                                                      : "\"" + std::get<std::string>(value) + "\"";
    }
    calls.push_back(text + ")");
}

void FakeSocial::SetGameShown(bool shown) {
    // Does nothing when Init has not supplied a callback.
    if (onHideUnity) onHideUnity(shown);
}

// ---- notifications

int FakeNotificationPlatform::SendNotification(const Notification& n, const std::string& channelId) {
    calls.push_back(fmt::format("Send({}, {}, {})", n.title, n.text, n.fireTime.ToIso8601()));
    // Stored under the current nextId, which is returned before it advances, so the caller's id
    // matches the record.
    scheduled.push_back(ScheduledNotification{nextId, channelId, n});
    return nextId++;
}

void FakeNotificationPlatform::CancelAllNotifications() {
    calls.push_back("CancelAll");
    scheduled.clear();
}

// ---- all of them

FakeServices FakeServices::Install() {
    FakeServices f;
    // A reference to the shared set, so the assignments change what Services() gives out from then
    // on.
    ServiceSet& set = Services();
    set.ads = f.ads;
    set.kpi = f.kpi;
    set.secondAnalytics = f.secondAnalytics;
    set.attribution = f.attribution;
    set.social = f.social;
    set.notifications = f.notifications;
    set.haptics = f.haptics;
    return f;
}

}  // namespace sdk
