#pragma once
// Command-line options of the eightfold executable.
#include <optional>
#include <string>

namespace eightfold {

struct RunnerOptions {
    bool headless = false;
    std::string dataDir;            ///< empty: the user's data folder
    std::string assetDir;           ///< empty: the built-in asset folder
    std::optional<int> level;       ///< start this level scene directly
    std::optional<long> frames;     ///< stop after this many frames
    std::optional<float> frameTime; ///< fixed frame length in seconds
    int screenWidth = 1080, screenHeight = 1920;
    bool screenGiven = false;
    std::optional<unsigned> seed;
    std::string screenshot;
    std::string inputScript;
    std::string dumpState;
    std::string profile;            ///< per-phase frame timings, as JSON
    bool checkLevels = false;       ///< check every level scene and exit
    std::string record;             ///< write the session's touches and keys here
    bool autoplay = false;          ///< the bot plays through the touch input
    std::optional<double> giveUpSeconds;  ///< game time before the bot gives a level up
    bool help = false;

    /// Parses argv; on a bad flag returns nullopt and sets `error`.
    static std::optional<RunnerOptions> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

}  // namespace eightfold
