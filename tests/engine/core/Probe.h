#pragma once
// A component that writes down every life-cycle hook it receives, so tests can check the
// order the engine calls them in; and a log listener that keeps what was logged.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace coretest {

/// Frame lengths the core tests step the engine by.
constexpr float Frame60 = 1.0f / 60;
constexpr float ShortFrame = 0.001f;  ///< short enough for no physics step

/// Every hook any Probe received, as "<label>.<Hook>", in call order.
std::vector<std::string>& Calls();
/// The calls of one label only.
std::vector<std::string> CallsOf(const std::string& label);
/// Position of the first call `entry` in Calls(), or -1.
int IndexOf(const std::string& entry);

class Probe : public ef::Behaviour {
    EF_COMPONENT(Probe, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<Probe>& t);

    /// Written in place of the object's name when set (reflected, so clones keep it).
    std::string label;
    /// Runs inside each hook after it was recorded; `hook` is e.g. "Update".
    std::function<void(Probe&, const std::string& hook)> action;
    int updates = 0;
    int fixedUpdates = 0;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { ++fixedUpdates; Record("FixedUpdate"); }
    void Update() override { ++updates; Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    /// Reflected operations for delayed calls.
    void Ping() { Record("Ping"); }
    void Pong() { Record("Pong"); }

private:
    void Record(const std::string& hook);
};

/// Collects log lines while alive and keeps them off stderr.
class LogCapture {
public:
    struct Entry {
        ef::LogKind kind;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    int Count(ef::LogKind kind) const;
    bool Contains(ef::LogKind kind, const std::string& part) const;
    std::vector<Entry> entries;

private:
    int _id;
};

}  // namespace coretest
