#pragma once
// The KPI analytics service: custom events with no value, a number or a text, progression
// events, ad events, an integer user attribute, and an initialised query.
#include <cstdint>
#include <string>

namespace sdk {

enum class ProgressionStatus { Started, Completed, Failed };
enum class AdEventType { Interstitial, Reward };

const char* ToString(ProgressionStatus status);
const char* ToString(AdEventType type);

class IKpiAnalytics {
public:
    virtual ~IKpiAnalytics() = default;

    // Initialisation completes on a later frame; IsInitialized tells when.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void CustomEvent(const std::string& name) = 0;
    virtual void CustomEvent(const std::string& name, float value) = 0;
    virtual void CustomEvent(const std::string& name, const std::string& text) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage) = 0;
    virtual void AdEvent(AdEventType type, const std::string& placement) = 0;
    virtual void SetUserAttribute(const std::string& name, int32_t value) = 0;
};

// The second analytics service is only ever initialised.
class ISecondAnalytics {
public:
    virtual ~ISecondAnalytics() = default;
    virtual void Initialize() = 0;
};

}  // namespace sdk
