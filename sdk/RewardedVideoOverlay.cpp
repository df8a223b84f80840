#include "sdk/RewardedVideoOverlay.h"

#include <cmath>

namespace sdk {

void RewardedVideoOverlay::Open(std::string placement, float seconds) {
    open_ = true;
    remaining_ = seconds > 0 ? seconds : 0;
    placement_ = std::move(placement);
}

int RewardedVideoOverlay::CountdownSeconds() const {
    if (!open_) return 0;
    // A hair of slack, so that float steps that land on a whole second show that second.
    return static_cast<int>(std::ceil(remaining_ - 1e-4f));
}

std::string RewardedVideoOverlay::CountdownText() const { return std::to_string(CountdownSeconds()); }

RewardedVideoOverlay::Outcome RewardedVideoOverlay::Tick(float realSeconds) {
    if (!open_) return Outcome::None;
    if (realSeconds > 0) remaining_ -= realSeconds;
    if (remaining_ > 1e-4f) return Outcome::None;
    remaining_ = 0;
    open_ = false;
    return Outcome::Completed;
}

RewardedVideoOverlay::Outcome RewardedVideoOverlay::Close() {
    if (!open_) return Outcome::None;
    open_ = false;
    remaining_ = 0;
    return Outcome::ClosedEarly;
}

}  // namespace sdk
