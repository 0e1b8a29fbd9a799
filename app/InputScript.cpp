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
    if (auto down = j.find("down"); down != j.end()) {
        if (!down->is_boolean()) throw ef::DataError(at + "\"down\": expected true or false, got " + down->dump());
        e.keyDown = down->get<bool>();
    }
}

ScriptEvent ReadEvent(const nlohmann::json& j, const std::string& at) {
    if (!j.is_object() || !j.contains("t") || !IsFinite(j["t"]) || j["t"].get<double>() < 0)
        throw ef::DataError(at + "needs \"t\": seconds >= 0");
    ScriptEvent e;
    e.time = j["t"].get<double>();
    if (j.contains("pointer")) ReadPointer(j, at, e);
    else if (j.contains("key")) ReadKey(j, at, e);
    else throw ef::DataError(at + "needs \"pointer\" or \"key\"");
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
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string at = where + ":" + std::to_string(number) + ": ";
        script._events.push_back(ReadEvent(ParseLine(line, at), at));
    }
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return script;
}

void InputScript::FeedUntil(double now) {
    while (_next < _events.size() && _events[_next].time <= now + 1e-9) {
        const ScriptEvent& e = _events[_next++];
        if (e.isPointer) {
            ef::PointerEvent pointer = e.pointer;
            pointer.position *= _scale;
            ef::Input::QueuePointer(pointer);
        } else {
            ef::Input::QueueKey(e.key, e.keyDown);
        }
    }
}

void InputScript::MapScreen(ef::Vector2 scriptScreen, ef::Vector2 screen) {
    _scale = {scriptScreen.x > 0 ? screen.x / scriptScreen.x : 1, scriptScreen.y > 0 ? screen.y / scriptScreen.y : 1};
}

}  // namespace eightfold
