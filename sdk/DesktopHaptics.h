#pragma once
// The desktop stand-in for the haptics library: nothing vibrates, so every preset played is
// recorded (and logged at debug level) under the global switch.
#include <vector>

#include "sdk/IHaptics.h"

namespace sdk {

class DesktopHaptics final : public IHaptics {
public:
    void PlayPreset(int preset) override;
    void SetHapticsActive(bool active) override { active_ = active; }
    bool IsSupported() const override { return true; }

    bool Active() const { return active_; }
    // The presets played while the switch was on.
    const std::vector<int>& Played() const { return played_; }

private:
    bool active_ = true;
    std::vector<int> played_;
};

}  // namespace sdk
