/*
 * Keeps the stored on/off preference and the haptics SDK in step, and turns haptic types into
 * preset numbers for playing.
 */
#include "shell/HapticManager.h"

#include "engine/app/Application.h"
#include "engine/storage/PreferenceStore.h"
#include "sdk/Services.h"

namespace Vantorel::Ossery::Haptics {

int32_t HapticTypeExtensions::GetPresetType(HapticType type) {
    // Values 0 to 8 pass through unchanged; anything else, such as 9, becomes -1.
    const auto value = static_cast<int32_t>(type);
    return value >= 0 && value <= 8 ? value : -1;
}

namespace HapticManager {

void Initialize() { sdk::Haptics().SetHapticsActive(IsEnabled()); }

void RegisterStartupHook() {
    engine::Application::AddStartupHook(engine::StartupPhase::BeforeFirstScene, "HapticManager.Initialize", &Initialize);
}

// With nothing stored yet, the default of 1 counts as enabled.
bool IsEnabled() { return engine::storage::Preferences().GetInt(IsEnabledKey, 1) != 0; }

void SetIsEnabled(bool enabled) {
    // Takes effect at once; the saved value serves Initialize on a later start.
    sdk::Haptics().SetHapticsActive(enabled);
    auto& prefs = engine::storage::Preferences();
    prefs.SetInt(IsEnabledKey, enabled ? 1 : 0);
    prefs.Save();
}

bool IsSupported() { return sdk::Haptics().IsSupported(); }

void Play(HapticType type) { sdk::Haptics().PlayPreset(HapticTypeExtensions::GetPresetType(type)); }

}  // namespace HapticManager
}  // namespace Vantorel::Ossery::Haptics
