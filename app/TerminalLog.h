#pragma once
// How the game's log reads in a terminal: "[kind] text" with the interface's colour
// tags taken out, or, when stderr is a colour terminal, turned into terminal colours
// (warnings and errors get their kind coloured too). Pipes and files get plain text.
#include <string>

#include "engine/core/Log.h"

namespace eightfold {

class TerminalLog {
public:
    /// Makes the engine's log echo through Format, with colours when stderr shows them.
    static void Install();
    /// The echo of one line.
    static std::string Format(const std::string& text, ef::LogKind kind, bool colours);
    /// Whether stderr is a terminal that shows colours (NO_COLOR and TERM=dumb say no).
    static bool StderrShowsColours();
};

}  // namespace eightfold
