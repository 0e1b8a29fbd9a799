/*
 * Records component hooks in one shared list and captures log lines for tests. Every hook passes
 * through Record, which appends "label.Hook" and then runs the action; CallsOf and IndexOf read
 * that list, which grows until a test clears it. LogCapture subscribes and silences the echo when
 * built. Its destructor unsubscribes, because the callback holds this, and turns the echo on.
 */
#include "Probe.h"

#include <algorithm>

namespace coretest {

using namespace ef;

EF_REGISTER_COMPONENT(Probe)

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

std::vector<std::string> CallsOf(const std::string& label) {
    std::vector<std::string> out;
    // The dot keeps "A" from matching "After.Awake".
    std::string prefix = label + ".";
    for (const auto& c : Calls())
        if (c.rfind(prefix, 0) == 0) out.push_back(c.substr(prefix.size()));
    return out;
}

int IndexOf(const std::string& entry) {
    auto& calls = Calls();
    auto it = std::find(calls.begin(), calls.end(), entry);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

void Probe::Reflect(TypeBuilder<Probe>& t) { t.Field("label", &Probe::label).Method("Ping", &Probe::Ping).Method("Pong", &Probe::Pong); }

void Probe::Record(const std::string& hook) {
    // Recorded before the action, so entries the action causes come after this one.
    Calls().push_back((label.empty() ? GetGameObject()->GetName() : label) + "." + hook);
    if (action) action(*this, hook);
}

LogCapture::LogCapture() {
    Log::SetEcho(false);
    _id = Log::Subscribe([this](const std::string& text, const std::string&, LogKind kind) {
        entries.push_back({kind, text});
    });
}

LogCapture::~LogCapture() {
    Log::Unsubscribe(_id);
    Log::SetEcho(true);
}

int LogCapture::Count(LogKind kind) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.kind == kind; }));
}

bool LogCapture::Contains(LogKind kind, const std::string& part) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.kind == kind && e.text.find(part) != std::string::npos; });
}

}  // namespace coretest
