/*
 * Install asks once whether stderr shows colours and hands the engine's log a formatter that keeps
 * the answer, so a later change of environment has no effect. Each echoed line then goes through
 * Format, which builds the label and leaves the tags in the text to RichText.
 */
#include "app/TerminalLog.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "engine/ui/RichText.h"

namespace eightfold {

namespace {

/// The escape that colours a kind's label, or null for kinds shown plainly.
const char* KindColour(ef::LogKind kind) {
    switch (kind) {
        case ef::LogKind::Warning: return "\x1b[33m";
        case ef::LogKind::Error:
        case ef::LogKind::Exception:
        case ef::LogKind::Assert: return "\x1b[31m";
        case ef::LogKind::Info: return nullptr;
    }
    return nullptr;
}

}  // namespace

std::string TerminalLog::Format(const std::string& text, ef::LogKind kind, bool colours) {
    std::string label = std::string("[") + ef::Log::KindName(kind) + "]";
    const char* colour = colours ? KindColour(kind) : nullptr;
    // Code 39 resets just the foreground, so the text after the label starts in the terminal's
    // default colour.
    if (colour) label = colour + label + "\x1b[39m";
    return label + " " + ef::RichText::ToTerminal(text, colours);
}

bool TerminalLog::StderrShowsColours() {
    if (!::isatty(STDERR_FILENO)) return false;
    const char* noColor = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as unset.
    if (noColor && *noColor) return false;
    const char* term = std::getenv("TERM");
    return term && *term && std::strcmp(term, "dumb") != 0;
}

void TerminalLog::Install() {
    bool colours = StderrShowsColours();
    ef::Log::SetEchoFormatter([colours](const std::string& text, ef::LogKind kind) { return Format(text, kind, colours); });
}

}  // namespace eightfold
