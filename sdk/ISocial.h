#pragma once
// The social-network service: initialisation, app activation, a callback when the game is
// hidden behind one of its screens or shown again, and app events with named parameters.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

using AppEventValue = std::variant<int32_t, std::string>;
// In the order given.
using AppEventParameters = std::vector<std::pair<std::string, AppEventValue>>;

class ISocial {
public:
    virtual ~ISocial() = default;

    virtual bool IsInitialized() const = 0;
    // onInitialized runs once on a later frame (whether or not it worked: ask IsInitialized);
    // onHideUnity(isGameShown) runs whenever the game is hidden or shown again.
    virtual void Init(std::function<void()> onInitialized, std::function<void(bool isGameShown)> onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, const AppEventParameters& parameters) = 0;
};

}  // namespace sdk
