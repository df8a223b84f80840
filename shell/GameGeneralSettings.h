#pragma once
// The game speed to restore when the game comes back from being hidden. The world screen and
// the boss battle set the engine's time scale and this value together; SetTimeScale stores
// this value only.
namespace GameGeneralSettings {
float TimeScale();  // 1 at start
void SetTimeScale(float scale);
}  // namespace GameGeneralSettings
