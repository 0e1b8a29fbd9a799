/*
 * Reads and writes the current Engine's TimeState, fetched again on each call, so no clock value
 * is held here.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace ef {

static TimeState& T() { return Engine::Current().GetTime(); }

float Time::DeltaTime() { return T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
// Inside a physics step the clock is the step's own, not the frame's.
double Time::TimeSinceStart() { return T().inFixedStep ? T().fixedTime : T().time; }
double Time::UnscaledTimeSinceStart() { return T().unscaledTime; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
// Keeps the step above zero: 0, negative lengths and NaN all become 0.0001.
void Time::SetFixedDeltaTime(float seconds) { T().fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001f; }
float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::FrameCount() { return T().frameCount; }
bool Time::InFixedStep() { return T().inFixedStep; }
float Time::MaximumDeltaTime() { return T().maximumDeltaTime; }
int Time::TargetFrameRate() { return T().targetFrameRate; }
// Zero and negative rates are all stored as -1.
void Time::SetTargetFrameRate(int framesPerSecond) { T().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1; }

}  // namespace ef
