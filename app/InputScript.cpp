#include "app/InputScript.h"

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/DataError.h"
#include "engine/serialize/JsonFile.h"

namespace eightfold {

InputScript InputScript::Load(const std::string& path) { return Parse(ef::JsonFile::ReadText(path), path); }

InputScript InputScript::Parse(const std::string& text, const std::string& where) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string at = where + ":" + std::to_string(number) + ": ";
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(line);
        } catch (const nlohmann::json::exception&) {  // syntax, or a number out of range
            throw ef::DataError(at + "not valid JSON");
        }
        if (!j.is_object() || !j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0)
            throw ef::DataError(at + "needs \"t\": seconds >= 0");
        ScriptEvent e;
        e.time = j["t"].get<double>();
        if (j.contains("pointer")) {
            std::string phase = j["pointer"].is_string() ? j["pointer"].get<std::string>() : "";
            if (phase == "down") e.pointer.phase = ef::PointerPhase::Down;
            else if (phase == "move") e.pointer.phase = ef::PointerPhase::Move;
            else if (phase == "up") e.pointer.phase = ef::PointerPhase::Up;
            else throw ef::DataError(at + "\"pointer\" must be \"down\", \"move\" or \"up\"");
            if (!j.contains("x") || !j["x"].is_number() || !j.contains("y") || !j["y"].is_number())
                throw ef::DataError(at + "a pointer event needs numbers \"x\" and \"y\"");
            e.pointer.position = {j["x"].get<float>(), j["y"].get<float>()};
            e.pointer.id = j.value("id", 0);
        } else if (j.contains("key")) {
            if (!j["key"].is_string() || j["key"].get<std::string>().empty())
                throw ef::DataError(at + "\"key\" must be a key name");
            e.isPointer = false;
            e.key = j["key"].get<std::string>();
            e.keyDown = j.value("down", true);
        } else {
            throw ef::DataError(at + "needs \"pointer\" or \"key\"");
        }
        script._events.push_back(e);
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
