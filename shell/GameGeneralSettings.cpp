/*
 * Keeps the speed in one file-local variable, stored without range checks.
 */
#include "shell/GameGeneralSettings.h"

namespace GameGeneralSettings {
namespace {
float timeScale = 1;
}
float TimeScale() { return timeScale; }
void SetTimeScale(float scale) { timeScale = scale; }
}  // namespace GameGeneralSettings
