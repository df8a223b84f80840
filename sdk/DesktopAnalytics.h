#pragma once
// The desktop stand-ins for the KPI analytics, second analytics, attribution and social
// services: every call becomes one line of the analytics log (AnalyticsLog.h), and
// initialisation completes on the next frame. Keys and tokens are never written.
#include <memory>

#include "sdk/IAttribution.h"
#include "sdk/IKpiAnalytics.h"
#include "sdk/ISocial.h"

namespace sdk {

class DesktopKpiAnalytics final : public IKpiAnalytics {
public:
    void Initialize() override;
    bool IsInitialized() const override { return *initialized_; }
    void CustomEvent(const std::string& name) override;
    void CustomEvent(const std::string& name, float value) override;
    void CustomEvent(const std::string& name, const std::string& text) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage) override;
    void AdEvent(AdEventType type, const std::string& placement) override;
    void SetUserAttribute(const std::string& name, int32_t value) override;

private:
    std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
    bool initializing_ = false;
};

class DesktopSecondAnalytics final : public ISecondAnalytics {
public:
    void Initialize() override;
};

class DesktopAttribution final : public IAttribution {
public:
    void Start(const AttributionConfig& config) override;
};

class DesktopSocial final : public ISocial {
public:
    bool IsInitialized() const override { return *initialized_; }
    void Init(std::function<void()> onInitialized, std::function<void(bool isGameShown)> onHideUnity) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, const AppEventParameters& parameters) override;

private:
    std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
    // The desktop has no screens of its own to hide the game behind; kept for completeness.
    std::function<void(bool)> onHideUnity_;
};

}  // namespace sdk
