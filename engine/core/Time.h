#pragma once
// Game time. Scaled time stops at time scale 0; unscaled (real) time goes on. During a
// physics step DeltaTime() reads the step length.
#include <cstdint>

namespace ef {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();          ///< scaled seconds
    static double UnscaledTimeSinceStart();  ///< real seconds
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static bool InFixedStep();
    /// The longest frame the simulation accepts; longer frames are cut to this.
    static float MaximumDeltaTime();
    /// Frames per second the game asks the display to pace to; -1 (the default) leaves
    /// the display's own setting.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

/// The numbers behind Time, owned by the Engine.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    float frameDeltaTime = 0;  ///< this frame's scaled length, restored after the physics steps
    double accumulator = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
};

}  // namespace ef
