/*
 * Maps each service call to AnalyticsLog::Append, giving a short service name, the method name and
 * the arguments as JSON fields. The KPI and social classes also keep a shared initialized_ flag,
 * which a callback posted to the dispatcher sets on a later frame. No call waits for that flag
 * before logging, so events sent before initialisation completes are written too.
 */
#include "sdk/DesktopAnalytics.h"

#include "sdk/AnalyticsLog.h"
#include "sdk/Dispatcher.h"
#include "sdk/ServiceSettings.h"

namespace sdk {

const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Started: return "Started";
        case ProgressionStatus::Completed: return "Completed";
        case ProgressionStatus::Failed: return "Failed";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

const char* ToString(AdEventType type) {
    switch (type) {
        case AdEventType::Interstitial: return "Interstitial";
        case AdEventType::Reward: return "Reward";
    }
    return "?";
}

void DesktopKpiAnalytics::Initialize() {
    // Logged before the check, so a repeated call leaves its own line although it starts nothing
    // new.
    AnalyticsLog::Append("kpi", "Initialize");
    if (*initialized_ || initializing_) return;
    initializing_ = true;
    // The callback holds the flag weakly instead of capturing this, so it does nothing if the
    // object is destroyed first.
    std::weak_ptr<bool> flag = initialized_;
    Post([flag] {
        if (auto f = flag.lock()) *f = true;
    });
}

void DesktopKpiAnalytics::CustomEvent(const std::string& name) { AnalyticsLog::Append("kpi", "CustomEvent", {{"name", name}}); }

void DesktopKpiAnalytics::CustomEvent(const std::string& name, float value) {
    AnalyticsLog::Append("kpi", "CustomEvent", {{"name", name}, {"number", value}});
}

void DesktopKpiAnalytics::CustomEvent(const std::string& name, const std::string& text) {
    AnalyticsLog::Append("kpi", "CustomEvent", {{"name", name}, {"text", text}});
}

void DesktopKpiAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage) {
    AnalyticsLog::Append("kpi", "ProgressionEvent", {{"status", ToString(status)}, {"environment", environment}, {"stage", stage}});
}

void DesktopKpiAnalytics::AdEvent(AdEventType type, const std::string& placement) {
    AnalyticsLog::Append("kpi", "AdEvent", {{"type", ToString(type)}, {"placement", placement}});
}

void DesktopKpiAnalytics::SetUserAttribute(const std::string& name, int32_t value) {
    AnalyticsLog::Append("kpi", "SetUserAttribute", {{"name", name}, {"value", value}});
}

void DesktopSecondAnalytics::Initialize() { AnalyticsLog::Append("second", "Initialize"); }

void DesktopAttribution::Start(const AttributionConfig& config) {
    // Only whether the token has its form is written, never the token.
    AnalyticsLog::Append("attribution", "Start",
                         {{"environment", config.environment == AttributionEnvironment::Sandbox ? "sandbox" : "production"},
                          {"sendInBackground", config.sendInBackground},
                          {"appTokenWellFormed", ServiceSettings::IsAppTokenForm(config.appToken)}});
}

void DesktopSocial::Init(std::function<void()> onInitialized, std::function<void(bool)> onHideUnity) {
    AnalyticsLog::Append("social", "Init");
    onHideUnity_ = std::move(onHideUnity);
    std::weak_ptr<bool> flag = initialized_;
    Post([flag, onInitialized = std::move(onInitialized)] {
        auto f = flag.lock();
        // If the object is gone, onInitialized is not called either. Otherwise the flag is set
        // first, so IsInitialized is already true inside the callback.
        if (!f) return;
        *f = true;
        if (onInitialized) onInitialized();
    });
}

void DesktopSocial::ActivateApp() { AnalyticsLog::Append("social", "ActivateApp"); }

void DesktopSocial::LogAppEvent(const std::string& name, const AppEventParameters& parameters) {
    // Pairs go into an array, not an object, which keeps their order and any repeated key: level 3
    // and mode easy become [["level",3],["mode","easy"]].
    nlohmann::json params = nlohmann::json::array();
    for (const auto& [key, value] : parameters) {
        nlohmann::json v = std::holds_alternative<int32_t>(value) ? nlohmann::json(std::get<int32_t>(value))
                                                                   : nlohmann::json(std::get<std::string>(value));
        params.push_back(nlohmann::json::array({key, v}));
    }
    AnalyticsLog::Append("social", "LogAppEvent", {{"name", name}, {"parameters", params}});
}

}  // namespace sdk
