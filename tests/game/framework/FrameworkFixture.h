#pragma once
// A fresh engine per test, with the log captured instead of echoed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace game::test {

/// Sets a component's reflected fields from JSON, as a scene file would.
inline void SetFields(ef::Component& component, const nlohmann::json& fields) {
    ef::ReadContext ctx;
    for (const auto& field : component.GetType().fields)
        if (fields.contains(field.name)) field.read(component, fields[field.name], ctx);
}

struct LogLine {
    std::string text;
    std::string stackTrace;
    ef::LogKind kind;
};

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ef::Log::SetEcho(false);
        _logId = ef::Log::Subscribe([this](const std::string& text, const std::string& trace, ef::LogKind kind) {
            logs.push_back({text, trace, kind});
        });
    }
    void TearDown() override {
        ef::Log::Unsubscribe(_logId);
        ef::Log::SetEcho(true);
    }

    void Frames(int count, float seconds = 1.0f / 60) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : logs)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

    ef::Engine engine;
    std::vector<LogLine> logs;

private:
    int _logId = 0;
};

}  // namespace game::test
