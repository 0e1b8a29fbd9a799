/*
 * Reads a JSON Lines script and plays it back into the engine's input. Parse hands each line to
 * ReadLine, which files it as an event, a step, a screen size or a fact about the recorded run,
 * and then sorts the three lists, because the lookups and the feeding rely on their order. During
 * the run FeedFrame or FeedUntil moves the cursor _next forward through the events, and Queue
 * scales positions on the way out. Bad input ends the load with an ef::DataError that starts with
 * file and line.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/DataError.h"
#include "engine/serialize/JsonFile.h"

namespace eightfold {

namespace {

/// Script lines are short; a longer one is a wrong file, not a script.
constexpr size_t MaxScriptBytes = 16u << 20;

bool IsFinite(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

/// One line's object; `at` ("file:line: ") starts every message.
nlohmann::json ParseLine(const std::string& line, const std::string& at) {
    // Depth is measured on the raw text, so a line nested too deep is refused before the parser
    // builds anything from it.
    if (ef::JsonFile::FindTooDeep(line) != std::string::npos)
        throw ef::DataError(at + "lists and objects nested more than " + std::to_string(ef::JsonFile::MaxNesting) +
                            " deep");
    try {
        return nlohmann::json::parse(line);
    } catch (const nlohmann::json::exception&) {  // syntax, or a number out of range
        throw ef::DataError(at + "not valid JSON");
    }
}

void ReadPointer(const nlohmann::json& j, const std::string& at, ScriptEvent& e) {
    std::string phase = j["pointer"].is_string() ? j["pointer"].get<std::string>() : "";
    if (phase == "down") e.pointer.phase = ef::PointerPhase::Down;
    else if (phase == "move") e.pointer.phase = ef::PointerPhase::Move;
    else if (phase == "up") e.pointer.phase = ef::PointerPhase::Up;
    else throw ef::DataError(at + "\"pointer\" must be \"down\", \"move\" or \"up\"");
    if (!j.contains("x") || !IsFinite(j["x"]) || !j.contains("y") || !IsFinite(j["y"]))
        throw ef::DataError(at + "a pointer event needs numbers \"x\" and \"y\"");
    e.pointer.position = {j["x"].get<float>(), j["y"].get<float>()};
    // Without "id" the event keeps its default pointer id; the recorder leaves the field out for
    // id 0.
    if (auto id = j.find("id"); id != j.end()) {
        if (!id->is_number_integer() || id->get<long long>() < 0 ||
            id->get<long long>() > std::numeric_limits<int>::max())
            throw ef::DataError(at + "\"id\": expected a finger number (a whole number >= 0), got " + id->dump());
        e.pointer.id = id->get<int>();
    }
}

void ReadKey(const nlohmann::json& j, const std::string& at, ScriptEvent& e) {
    if (!j["key"].is_string() || j["key"].get<std::string>().empty())
        throw ef::DataError(at + "\"key\" must be a key name");
    e.isPointer = false;
    e.key = j["key"].get<std::string>();
    // A key line without "down" counts as a press, the default in ScriptEvent.
    if (auto down = j.find("down"); down != j.end()) {
        if (!down->is_boolean()) throw ef::DataError(at + "\"down\": expected true or false, got " + down->dump());
        e.keyDown = down->get<bool>();
    }
}

/// A whole number in [lo, hi] under `name`; the message names the field.
long long ReadWhole(const nlohmann::json& j, const char* name, long long lo, long long hi, const std::string& at) {
    const nlohmann::json& v = j[name];
    // The type test comes first because get<long long>() on a string would throw nlohmann's own
    // exception instead of a DataError. A value written as 3.0 is refused too: the parser stores
    // it as floating point.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
        throw ef::DataError(at + "\"" + name + "\": expected a whole number in [" + std::to_string(lo) + ", " +
                            std::to_string(hi) + "], got " + v.dump());
    return v.get<long long>();
}

/// A frame step in seconds, as --frame-time takes it.
float ReadStep(const nlohmann::json& v, const char* name, const std::string& at) {
    // Exactly 1 is accepted and 0 is not; a step of 0 would leave game time standing still.
    if (!IsFinite(v) || !(v.get<double>() > 0 && v.get<double>() <= 1))
        throw ef::DataError(at + "\"" + name + "\": expected seconds in (0, 1], got " + v.dump());
    return v.get<float>();
}

ef::Vector2 ReadScreen(const nlohmann::json& v, const std::string& at) {
    // Shape and types are checked before the values are read, since indexing needs an array of
    // two. The limits are the ones RunnerOptions::Parse applies to --screen.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() ||
        v[0].get<long long>() < 16 || v[1].get<long long>() < 16 || v[0].get<long long>() > 16384 ||
        v[1].get<long long>() > 16384)
        throw ef::DataError(at + "\"screen\": expected [width, height] in pixels (16 to 16384), got " + v.dump());
    return {float(v[0].get<long long>()), float(v[1].get<long long>())};
}

// Each field may be missing; its optional then stays empty and Runner keeps its own setting.
void ReadRecordedHeader(const nlohmann::json& h, const std::string& at, RecordedRun& run) {
    if (!h.is_object()) throw ef::DataError(at + "\"recorded\": expected an object, got " + h.dump());
    if (h.contains("level")) run.level = int(ReadWhole(h, "level", 0, std::numeric_limits<int>::max(), at));
    if (h.contains("seed")) run.seed = unsigned(ReadWhole(h, "seed", 0, std::numeric_limits<unsigned>::max(), at));
    if (h.contains("screen")) run.screen = ReadScreen(h["screen"], at);
    if (h.contains("frameTime")) run.frameTime = ReadStep(h["frameTime"], "frameTime", at);
}

ScriptEvent ReadEvent(const nlohmann::json& j, const std::string& at) {
    if (!j.contains("t") || !IsFinite(j["t"]) || j["t"].get<double>() < 0)
        throw ef::DataError(at + "needs \"t\": seconds >= 0");
    ScriptEvent e;
    e.time = j["t"].get<double>();
    if (j.contains("frame")) e.frame = long(ReadWhole(j, "frame", 0, std::numeric_limits<long>::max(), at));
    // ReadLine sends only lines that have "pointer" or "key", so the else branch can index "key"
    // without looking for it. A line with both is read as a pointer event.
    if (j.contains("pointer")) ReadPointer(j, at, e);
    else ReadKey(j, at, e);
    return e;
}

}  // namespace

InputScript InputScript::Load(const std::string& path) {
    return Parse(ef::JsonFile::ReadText(path, MaxScriptBytes), path);
}

InputScript InputScript::Parse(const std::string& text, const std::string& where) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before the blank-line test, so that messages give the line number an editor
        // shows.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string at = where + ":" + std::to_string(number) + ": ";
        script.ReadLine(ParseLine(line, at), at);
    }
    // Stability matters: the recorder gives all events of a frame the same "t", and a down and an
    // up in one frame must stay in file order.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    auto byFrame = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(script._steps.begin(), script._steps.end(), byFrame);
    std::stable_sort(script._screens.begin(), script._screens.end(), byFrame);
    return script;
}

void InputScript::ReadLine(const nlohmann::json& j, const std::string& at) {
    if (!j.is_object()) throw ef::DataError(at + "needs \"t\": seconds >= 0");
    if (j.contains("recorded")) return ReadRecordedHeader(j["recorded"], at, _recorded);
    // An event line ends here, so a "dt", "screen" or "end" on the same line is not read. Those
    // three may share a line with each other, as the tests below are independent.
    if (j.contains("pointer") || j.contains("key")) return _events.push_back(ReadEvent(j, at));
    const bool step = j.contains("dt"), screen = j.contains("screen"), end = j.contains("end");
    if (!step && !screen && !end) {
        if (!j.contains("t") || !IsFinite(j["t"]) || j["t"].get<double>() < 0)
            throw ef::DataError(at + "needs \"t\": seconds >= 0");
        throw ef::DataError(at + "needs \"pointer\" or \"key\"");
    }
    if (!j.contains("frame")) throw ef::DataError(at + "a \"dt\", \"screen\" or \"end\" line needs \"frame\"");
    const long frame = long(ReadWhole(j, "frame", 0, std::numeric_limits<long>::max(), at));
    if (step) _steps.emplace_back(frame, ReadStep(j["dt"], "dt", at));
    if (screen) _screens.emplace_back(frame, ReadScreen(j["screen"], at));
    if (end) _recorded.frames = frame;
}

void InputScript::Queue(const ScriptEvent& e) const {
    if (e.isPointer) {
        // A copy is scaled, so the stored event stays in script pixels.
        ef::PointerEvent pointer = e.pointer;
        pointer.position *= _scale;
        ef::Input::QueuePointer(pointer);
    } else {
        ef::Input::QueueKey(e.key, e.keyDown);
    }
}

void InputScript::FeedFrame(long frame, double now) {
    while (_next < _events.size()) {
        const ScriptEvent& e = _events[_next];
        // A frame number decides alone when there is one. Otherwise the time does, with a small
        // tolerance for rounding in the summed steps: at 1/60 s, an event at 0.5 goes out in frame
        // 30. The loop stops at the first event not yet due, so later ones wait behind it even if
        // their own frame has come.
        const bool due = e.frame >= 0 ? e.frame <= frame : e.time <= now + 1e-9;
        if (!due) break;
        Queue(e);
        ++_next;
    }
}

// Shares _next with FeedFrame, so an event goes out once whichever of the two is called.
void InputScript::FeedUntil(double now) {
    while (_next < _events.size() && _events[_next].time <= now + 1e-9) Queue(_events[_next++]);
}

std::optional<float> InputScript::StepOf(long frame) const {
    // Finds the first entry past `frame` and steps back one. With steps at frames 0 and 78, frame
    // 77 gets the first and frame 78 the second. Before the first entry there is no step, and of
    // two entries for one frame the later in the file counts.
    auto after = std::upper_bound(_steps.begin(), _steps.end(), frame,
                                  [](long f, const std::pair<long, float>& s) { return f < s.first; });
    if (after == _steps.begin()) return std::nullopt;
    return std::prev(after)->second;
}

std::optional<ef::Vector2> InputScript::ScreenChangeAt(long frame) const {
    // Unlike a step, a size is reported only for the very frame it names, so the caller applies it
    // once.
    for (const auto& [at, size] : _screens)
        if (at == frame) return size;
    return std::nullopt;
}

void InputScript::MapScreen(ef::Vector2 scriptScreen, ef::Vector2 screen) {
    // A script for 1080x1920 on a 540x960 screen gets a scale of 0.5, so (540, 600) is queued as
    // (270, 300). A side of zero keeps scale 1 instead of dividing by it. A later call replaces
    // the scale and does not multiply it.
    _scale = {scriptScreen.x > 0 ? screen.x / scriptScreen.x : 1, scriptScreen.y > 0 ? screen.y / scriptScreen.y : 1};
}

}  // namespace eightfold
