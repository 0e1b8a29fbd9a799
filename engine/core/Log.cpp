/*
 * Sends each message to stderr and then to the subscribers, using one process-wide state. The
 * per-kind helpers all end in Write, which calls listeners in the order they subscribed.
 * Subscribing and unsubscribing build a new list and swap it in, so a list being walked is not
 * altered.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace ef {

namespace {
struct Subscriber {
    int id;
    Log::Listener fn;
};
struct LogState {
    // Copy-on-write so a listener may unsubscribe while being called.
    std::shared_ptr<const std::vector<Subscriber>> subscribers = std::make_shared<std::vector<Subscriber>>();
    int nextId = 1;
    bool echo = true;
    Log::EchoFormatter formatter;
};
// Built on first use, so code running during static initialisation can already log.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* Log::KindName(LogKind kind) {
    switch (kind) {
        case LogKind::Info: return "info";
        case LogKind::Warning: return "warning";
        case LogKind::Error: return "error";
        case LogKind::Exception: return "exception";
        case LogKind::Assert: return "assert";
    }
    return "?";
}

void Log::Write(LogKind kind, const std::string& text, const std::string& stackTrace) {
    auto& s = State();
    if (s.echo) {
        // The text goes through "%s", so percent signs in a message are not read as format
        // directives.
        if (s.formatter) std::fprintf(stderr, "%s\n", s.formatter(text, kind).c_str());
        else std::fprintf(stderr, "[%s] %s\n", KindName(kind), text.c_str());
    }
    // This copy keeps the old list alive during the loop. A listener removed by an earlier one
    // still gets this message, and one added meanwhile starts with the next.
    auto list = s.subscribers;
    for (const auto& sub : *list) sub.fn(text, stackTrace, kind);
}

void Log::Info(const std::string& text) { Write(LogKind::Info, text); }
void Log::Warning(const std::string& text) { Write(LogKind::Warning, text); }
void Log::Error(const std::string& text) { Write(LogKind::Error, text); }
void Log::Exception(const std::string& text, const std::string& stackTrace) { Write(LogKind::Exception, text, stackTrace); }

int Log::Subscribe(Listener listener) {
    auto& s = State();
    auto next = std::make_shared<std::vector<Subscriber>>(*s.subscribers);
    // Ids count up and are not reused, so a stale id cannot remove a later subscriber.
    int id = s.nextId++;
    next->push_back({id, std::move(listener)});
    s.subscribers = std::move(next);
    return id;
}

// An unknown id leaves the same subscribers in place.
void Log::Unsubscribe(int id) {
    auto& s = State();
    auto next = std::make_shared<std::vector<Subscriber>>();
    for (const auto& sub : *s.subscribers)
        if (sub.id != id) next->push_back(sub);
    s.subscribers = std::move(next);
}

void Log::SetEcho(bool echo) { State().echo = echo; }
// An empty formatter brings back the "[kind] text" form.
void Log::SetEchoFormatter(EchoFormatter formatter) { State().formatter = std::move(formatter); }

}  // namespace ef
