#pragma once
// Collects the warnings and errors the log receives while it lives: the level checker
// keeps one over a level's load and first frames, so every level-design warning the game
// writes at run time becomes a finding.
#include <string>
#include <vector>

namespace game {

class LevelLogCapture {
public:
    LevelLogCapture();
    ~LevelLogCapture();
    LevelLogCapture(const LevelLogCapture&) = delete;
    LevelLogCapture& operator=(const LevelLogCapture&) = delete;

    /// The warning and error lines so far, in order, each prefixed "warning: " or "error: ".
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    int _subscription = -1;
    std::vector<std::string> _lines;
};

}  // namespace game
