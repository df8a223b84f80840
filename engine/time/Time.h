#pragma once
// Frame time of the current engine, as game code reads it. Inside a fixed step DeltaTime()
// is the fixed delta.
#include <cstdint>

namespace engine::Time {

float DeltaTime();
float UnscaledDeltaTime();
double TimeSinceStart();     // scaled seconds
double UnscaledTime();       // real seconds since start (virtual in headless runs)
double FixedTime();
float FixedDeltaTime();
float TimeScale();
// 0 stops scaled time (and fixed steps); negative values are treated as 0.
void SetTimeScale(float scale);
int64_t FrameCount();
bool InFixedStep();

}  // namespace engine::Time
