#pragma once
// Wall time of each phase of the frame, over a whole run: the runner's --profile.
//
// The owner of the frame loop opens each frame (BeginFrame), the engine marks the end of
// each of its phases (Lap) and the owner closes the frame (EndFrame); a lap's time is the
// time since the previous lap, so the phases of a frame add up to the whole frame. Laps
// outside an open frame are ignored, so an engine stepped by a test costs nothing more
// than a branch per phase. Main thread only.
#include <array>
#include <chrono>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

namespace ef {

enum class FramePhase {
    PlatformEvents,   ///< the window's event pump and scripted input, before the engine
    SceneLoad,        ///< a pending scene load
    Physics,          ///< starts, the physics steps and their callbacks and routines
    Input,            ///< systems' input phase (the interface hands out presses)
    Update,           ///< starts of new components and Update hooks
    Routines,         ///< routines of the frame phase and delayed calls
    AfterUpdate,      ///< systems after the updates (tweens)
    Animate,          ///< animators
    LateUpdate,       ///< LateUpdate hooks
    AfterLateUpdate,  ///< systems after the late updates (vision cones, cameras)
    Render,           ///< drawing
    EndOfFrame,       ///< routines waiting for the end of the frame, destruction, clean-up
    Present,          ///< showing the frame (buffer swap)
    Count
};

class FrameProfiler {
public:
    using Clock = std::chrono::steady_clock;
    /// Where the profiler reads the time: the steady clock, or a clock a test moves by hand
    /// so that its frames take exactly the time it says, however busy the machine is.
    using TimeSource = std::function<Clock::time_point()>;

    explicit FrameProfiler(TimeSource now = Clock::now) : _now(std::move(now)) {}

    /// The phase's name in the summary ("lateUpdate").
    static const char* PhaseName(FramePhase phase);

    void BeginFrame();
    /// The time since the previous lap (or BeginFrame) is added to `phase`.
    void Lap(FramePhase phase);
    void EndFrame();
    size_t FrameCount() const { return _frames.size(); }

    /// {"frames": n, "unit": "ms", "frame": {"median", "p99", "max", "maxFrame"},
    ///  "phases": {"<name>": {...the same}}} over every closed frame; "maxFrame" is the
    ///  frame (from 0) that took the maximum, to find a hitch again; "hitches" lists the
    ///  frames longer than twice the median frame (the first MaxHitches of them) with
    ///  their time and slowest phase.
    nlohmann::json Summary() const;
    static constexpr size_t MaxHitches = 100;

private:
    nlohmann::json Hitches(double medianMs) const;

    TimeSource _now;
    bool _open = false;
    Clock::time_point _frameStart, _lastLap;
    std::array<double, static_cast<size_t>(FramePhase::Count)> _current{};  ///< ms, this frame
    std::array<std::vector<float>, static_cast<size_t>(FramePhase::Count)> _phases;
    std::vector<float> _frames;  ///< ms per frame
};

}  // namespace ef
