#pragma once
// The simulated rewarded video: a modal "Rewarded video" panel that counts down in real
// time and can be closed early. This is its logic only; the desktop ad service drives it and
// a view draws it.
#include <string>

namespace sdk {

class RewardedVideoOverlay {
public:
    static constexpr const char* Title = "Rewarded video";
    static constexpr const char* CloseText = "Close";

    enum class Outcome { None, Completed, ClosedEarly };

    void Open(std::string placement, float seconds);
    bool IsOpen() const { return open_; }
    const std::string& Placement() const { return placement_; }
    float RemainingSeconds() const { return remaining_; }
    // Whole seconds left, rounded up: "5" right after opening, "1" in the last second.
    int CountdownSeconds() const;
    std::string CountdownText() const;

    // Advances the countdown by real seconds; Completed once, when it runs out.
    Outcome Tick(float realSeconds);
    // The close button: ClosedEarly while open, None when already closed.
    Outcome Close();

private:
    bool open_ = false;
    float remaining_ = 0;
    std::string placement_;
};

}  // namespace sdk
