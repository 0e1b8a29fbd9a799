#pragma once
// Writes a session's touches and keys as it plays, in the --input format with the extra
// lines that make it replay exactly (see InputScript.h): the run's level, seed, screen and
// fixed step first, then per frame the events the engine applied in it, the frame's step
// when the clock varies (a window), a change of screen size, and at the end the frame
// count. Lines are flushed as they are written, so a session that crashed still leaves
// its touches behind for the bug report.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"

namespace eightfold {

class InputRecorder {
public:
    struct Start {
        int level = 0;
        unsigned seed = 0;
        ef::Vector2 screen{1080, 1920};
        std::optional<float> frameTime;  ///< absent: each frame's step is written
    };

    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    ~InputRecorder();

    /// Creates `path` and writes the first line; false (with `error`) when it cannot.
    bool Open(const std::string& path, const Start& start, std::string& error);
    bool IsOpen() const { return _file != nullptr; }

    /// Frame `frame` began at `time` with step `dt` on a screen of `screen` pixels and
    /// applied these events.
    void Frame(long frame, double time, float dt, ef::Vector2 screen, const std::vector<ef::PointerEvent>& pointers,
               const std::vector<std::pair<ef::KeyCode, bool>>& keys);
    /// The last line: `frames` frames ran, ending at `time`. Closes the file.
    void End(long frames, double time);

private:
    void Line(const std::string& text);

    std::FILE* _file = nullptr;
    bool _variableStep = false;
    std::optional<float> _lastStep;
    ef::Vector2 _lastScreen{0};
};

}  // namespace eightfold
