#pragma once
// A timed script of touches and keys for headless runs (JSON Lines):
//   {"t": 0.5, "pointer": "down", "x": 540, "y": 600}     screen pixels, origin bottom-left
//   {"t": 0.6, "pointer": "move", "x": 540, "y": 900}
//   {"t": 2.5, "pointer": "up", "x": 540, "y": 900}
//   {"t": 1.0, "key": "M", "down": true}
// "t" is seconds of game-loop time since the start; events are fed to the engine's input
// at the first frame that begins at or after their time, through the same path as a finger.
// Positions are pixels of the --screen size; a window of another size gets them scaled,
// so one script drives the same touches whatever window it plays in.
//
// A recorded session (--record) says more, so that it replays exactly:
//   {"recorded": {"level": 3, "seed": 12345, "screen": [1080, 1920], "frameTime": 0.0166667}}
//   {"t": 1.2, "frame": 72, "pointer": "down", "x": 540, "y": 600}   applied in frame 72
//   {"t": 1.3, "frame": 78, "dt": 0.0171}        the frame's step, kept until the next one
//   {"t": 1.3, "frame": 78, "screen": [720, 1280]}   the window changed size before frame 78
//   {"t": 9.8, "frame": 590, "end": true}        the session ran 590 frames
// The first line gives the run's level, seed, screen and fixed step (a flag given on the
// command line wins over it); an event with "frame" is applied in that frame whatever its
// "t"; the steps of a window whose clock varied come as "dt" lines.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Input.h"

namespace eightfold {

struct ScriptEvent {
    double time = 0;
    long frame = -1;  ///< the frame it is applied in; -1: the first frame at or after `time`
    bool isPointer = true;
    ef::PointerEvent pointer;
    std::string key;
    bool keyDown = true;
};

/// What a recorded session's first and last lines say about the run that made it.
struct RecordedRun {
    std::optional<int> level;
    std::optional<unsigned> seed;
    std::optional<ef::Vector2> screen;
    std::optional<float> frameTime;  ///< absent: the steps come as "dt" lines
    std::optional<long> frames;      ///< from the "end" line
};

class InputScript {
public:
    /// Throws ef::DataError naming the file and line of a bad event.
    static InputScript Load(const std::string& path);
    static InputScript Parse(const std::string& text, const std::string& where);

    /// Queues every event due in frame `frame`, which begins at `now` (seconds), that has
    /// not been queued yet.
    void FeedFrame(long frame, double now);
    /// Queues every event due at `now` (seconds) that has not been queued yet (events
    /// that name a frame included, by their time).
    void FeedUntil(double now);
    /// Pixels of `scriptScreen` become pixels of `screen` from now on.
    void MapScreen(ef::Vector2 scriptScreen, ef::Vector2 screen);
    size_t Size() const { return _events.size(); }

    const RecordedRun& Recorded() const { return _recorded; }
    /// The recorded step of frame `frame` (the last "dt" line at or before it), if any.
    std::optional<float> StepOf(long frame) const;
    /// The screen size the recorded window took just before frame `frame`, if it changed.
    std::optional<ef::Vector2> ScreenChangeAt(long frame) const;

private:
    /// One line's meaning: an event, the recorded run's header, a step, a screen or the end.
    void ReadLine(const nlohmann::json& line, const std::string& at);
    void Queue(const ScriptEvent& e) const;

    std::vector<ScriptEvent> _events;
    size_t _next = 0;
    ef::Vector2 _scale{1, 1};
    RecordedRun _recorded;
    std::vector<std::pair<long, float>> _steps;           ///< (frame, dt), by frame
    std::vector<std::pair<long, ef::Vector2>> _screens;   ///< (frame, size), by frame
};

}  // namespace eightfold
