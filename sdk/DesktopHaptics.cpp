#include "sdk/DesktopHaptics.h"

#include "engine/log/Log.h"

namespace sdk {

void DesktopHaptics::PlayPreset(int preset) {
    if (!active_) return;
    // Keep a long session's record bounded; the newest presets are what anyone looks at.
    if (played_.size() >= 4096) played_.erase(played_.begin(), played_.begin() + 2048);
    played_.push_back(preset);
    engine::log::Debugf("Haptics: preset {}", preset);
}

}  // namespace sdk
