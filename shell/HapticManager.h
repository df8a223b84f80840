#pragma once
// The haptics library's face to the game: nine preset patterns under one on/off switch kept in
// the preference store (on by default).
#include <cstdint>

namespace Vantorel::Ossery::Haptics {

enum class HapticType : int32_t {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

namespace HapticTypeExtensions {
// The library's preset number: the type itself for 0..8, else its none preset, -1.
int32_t GetPresetType(HapticType type);
}  // namespace HapticTypeExtensions

namespace HapticManager {

inline constexpr const char* IsEnabledKey = "Vantorel.Ossery.Haptics.HapticManager.IsEnabled";

// The start-up hook: applies the stored switch to the library.
void Initialize();
void RegisterStartupHook();

// Read from the preference store every time (any stored value but 0 is on).
bool IsEnabled();
// Sets the library's switch, stores 1 or 0 and writes the preference store at once.
void SetIsEnabled(bool enabled);
bool IsSupported();
void Play(HapticType type);

}  // namespace HapticManager
}  // namespace Vantorel::Ossery::Haptics
