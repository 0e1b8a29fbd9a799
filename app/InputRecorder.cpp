/*
 * Turns a running session into JSON Lines text that InputScript can read back. Open writes the
 * header, Frame adds lines for whatever a frame brought, and End writes the length and closes the
 * file; all three go through Line. The step and screen last written are remembered, so lines for
 * them appear only on a change.
 */
#include "app/InputRecorder.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include <nlohmann/json.hpp>

namespace eightfold {

namespace {

/// The shortest text that reads back as the same float, so a replay gets the very
/// positions and steps the session had.
std::string Number(float v) {
    // std::to_chars ignores the locale and writes whole values without a decimal point: 1080 gives
    // "1080", which ReadScreen accepts as an integer, and 1/60 gives "0.016666668".
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

/// "t" is for people reading the file; the frame index is what the replay goes by.
std::string Stamp(long frame, double time) {
    // The object is left open: each caller appends its own fields and the closing brace.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "{\"t\": %.4f, \"frame\": %ld", time, frame);
    return buffer;
}

std::string ScreenText(ef::Vector2 s) { return "[" + Number(s.x) + ", " + Number(s.y) + "]"; }

const char* PhaseName(ef::PointerPhase phase) {
    switch (phase) {
        case ef::PointerPhase::Down: return "down";
        case ef::PointerPhase::Move: return "move";
        case ef::PointerPhase::Up: return "up";
    }
    return "move";
}

}  // namespace

InputRecorder::~InputRecorder() {
    // The file is still open here only when End did not run after Open; it then has no "end" line.
    if (_file) std::fclose(_file);
}

bool InputRecorder::Open(const std::string& path, const Start& start, std::string& error) {
    _file = std::fopen(path.c_str(), "w");
    if (!_file) {
        error = "--record: cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    _variableStep = !start.frameTime;
    _lastScreen = start.screen;
    std::string header = "{\"recorded\": {\"level\": " + std::to_string(start.level) +
                         ", \"seed\": " + std::to_string(start.seed) + ", \"screen\": " + ScreenText(start.screen);
    if (start.frameTime) header += ", \"frameTime\": " + Number(*start.frameTime);
    Line(header + "}}");
    return true;
}

void InputRecorder::Frame(long frame, double time, float dt, ef::Vector2 screen,
                          const std::vector<ef::PointerEvent>& pointers,
                          const std::vector<std::pair<ef::KeyCode, bool>>& keys) {
    if (!_file) return;
    const std::string stamp = Stamp(frame, time);
    // An empty _lastStep differs from every number, so the first frame's step is written. Steps of
    // 0.016, 0.016 and 0.017 give two lines, for frames 0 and 2.
    if (_variableStep && _lastStep != dt) {
        Line(stamp + ", \"dt\": " + Number(dt) + "}");
        _lastStep = dt;
    }
    if (screen != _lastScreen) {
        Line(stamp + ", \"screen\": " + ScreenText(screen) + "}");
        _lastScreen = screen;
    }
    for (const ef::PointerEvent& p : pointers) {
        std::string line = stamp + ", \"pointer\": \"" + PhaseName(p.phase) + "\", \"x\": " + Number(p.position.x) +
                           ", \"y\": " + Number(p.position.y);
        if (p.id != 0) line += ", \"id\": " + std::to_string(p.id);
        Line(line + "}");
    }
    // Going through nlohmann::json quotes the key name and escapes characters that would break the
    // line.
    for (const auto& [key, down] : keys)
        Line(stamp + ", \"key\": " + nlohmann::json(key).dump() + ", \"down\": " + (down ? "true" : "false") + "}");
}

void InputRecorder::End(long frames, double time) {
    if (!_file) return;
    Line(Stamp(frames, time) + ", \"end\": true}");
    std::fclose(_file);
    _file = nullptr;
}

void InputRecorder::Line(const std::string& text) {
    std::fputs(text.c_str(), _file);
    std::fputc('\n', _file);
    std::fflush(_file);
}

}  // namespace eightfold
