/*
 * Free functions that forward to the FrameTime of the current engine, which is looked up again on
 * each call, so nothing is cached here and SetTimeScale is the one function that writes.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"

namespace engine::Time {

namespace {
FrameTime& T() { return Engine::Current().Time(); }
}

float DeltaTime() { return T().deltaTime; }
float UnscaledDeltaTime() { return T().unscaledDeltaTime; }
double TimeSinceStart() { return T().time; }
double UnscaledTime() { return T().unscaledTime; }
double FixedTime() { return T().fixedTime; }
float FixedDeltaTime() { return T().fixedDeltaTime; }
float TimeScale() { return T().timeScale; }
void SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
int64_t FrameCount() { return T().frameCount; }
bool InFixedStep() { return T().inFixedStep; }

}  // namespace engine::Time
