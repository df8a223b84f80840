#pragma once
// The attribution service, started once with the app token.
#include <string>

namespace sdk {

enum class AttributionEnvironment { Sandbox, Production };

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    bool sendInBackground = false;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void Start(const AttributionConfig& config) = 0;
};

}  // namespace sdk
