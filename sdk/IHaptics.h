#pragma once
// The haptics library: preset patterns by number (-1 is its none preset), a global switch and
// whether the device supports haptics.
namespace sdk {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void PlayPreset(int preset) = 0;
    virtual void SetHapticsActive(bool active) = 0;
    virtual bool IsSupported() const = 0;
};

}  // namespace sdk
