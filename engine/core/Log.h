#pragma once
// The engine's log. Lines go to stderr (unless muted) and to every subscriber, in
// subscription order; the on-screen log and tests subscribe.
#include <functional>
#include <string>

namespace ef {

enum class LogKind { Info, Warning, Error, Exception, Assert };

class Log {
public:
    using Listener = std::function<void(const std::string& text, const std::string& stackTrace, LogKind kind)>;

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Exception(const std::string& text, const std::string& stackTrace = "");
    static void Write(LogKind kind, const std::string& text, const std::string& stackTrace = "");

    /// Returns an id for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    /// Whether lines are echoed to stderr (tests mute it).
    static void SetEcho(bool echo);
    /// Turns a line into what stderr shows ("[kind] text" by default); the runner installs
    /// one that drops the interface's colour tags, which mean nothing to a terminal.
    /// Subscribers still get the text as it was written. Null restores the default.
    using EchoFormatter = std::function<std::string(const std::string& text, LogKind kind)>;
    static void SetEchoFormatter(EchoFormatter formatter);
    static const char* KindName(LogKind kind);
};

}  // namespace ef
