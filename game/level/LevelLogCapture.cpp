/*
 * Subscribes to the engine log on construction and unsubscribes on destruction, because the
 * callback holds `this` and must not outlive the object.
 */
#include "game/level/LevelLogCapture.h"

#include "engine/core/Log.h"

namespace game {

LevelLogCapture::LevelLogCapture() {
    _subscription = ef::Log::Subscribe([this](const std::string& text, const std::string&, ef::LogKind kind) {
        if (kind == ef::LogKind::Info) return;
        _lines.push_back(std::string(kind == ef::LogKind::Warning ? "warning: " : "error: ") + text);
    });
}

LevelLogCapture::~LevelLogCapture() { ef::Log::Unsubscribe(_subscription); }

}  // namespace game
