/*
 * Turns the command line into a RunnerOptions value, or into one error message for the caller to
 * print. Parse walks the arguments once from left to right, stops at the first fault and lets a
 * repeated flag overwrite the earlier one. Fields whose flag is absent stay untouched, which is
 * how Runner later tells a given value from one that a recording may fill in.
 */
#include "app/RunnerOptions.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

namespace eightfold {

namespace {

// Accepts the text only if all of it is a number: "12x" stops at the x, and an empty text leaves
// `end` at the start. `out` is written on success only.
bool ParseLong(const char* text, long& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would look like a new
    // one.
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno || !end || *end || end == text) return false;
    out = v;
    return true;
}

// strtof also reads "nan", so callers phrase their range test as !(s > 0), which is true for it.
bool ParseFloat(const char* text, float& out) {
    char* end = nullptr;
    float v = std::strtof(text, &end);
    if (!end || *end || end == text) return false;
    out = v;
    return true;
}

}  // namespace

// Returns a literal that lives as long as the program. The defaults quoted are plain text: the
// 1/60 repeats DefaultFrameTime in Runner.cpp, so the two must change together.
const char* RunnerOptions::Usage() {
    return "usage: eightfold [options]\n"
           "  --headless           run without window or GL\n"
           "  --data-dir DIR       the persistent data folder (default: the user's data folder)\n"
           "  --assets DIR         the asset folder (default: the one built in)\n"
           "  --level N            start level N directly\n"
           "  --frames N           stop after N frames\n"
           "  --frame-time S       fixed frame length in seconds (default 1/60 when headless)\n"
           "  --screen WxH         screen size in pixels (default 1080x1920)\n"
           "  --seed N             seed of the random generator\n"
           "  --screenshot FILE    write a PNG of the last frame\n"
           "  --input FILE         JSON Lines of timed pointer and key events; a recorded\n"
           "                       session also sets the level, seed, screen and frames\n"
           "  --record FILE        write this session's touches and keys as an --input file\n"
           "                       that replays it exactly (windowed or headless)\n"
           "  --autoplay           the bot plays the level through the touch input (--seed\n"
           "                       varies its choices); the run ends once it has claimed\n"
           "                       the reward or given up\n"
           "  --give-up S          seconds of game time the bot plays a level before it gives\n"
           "                       up (default 180); in the whole game it then restarts it\n"
           "  --dump-state FILE    write the game's state as JSON at the end\n"
           "  --profile FILE       write the median, 99th percentile and maximum wall time of\n"
           "                       each frame phase and of the whole frame as JSON at the end\n"
           "  --check-levels       load every level headless, report what is wrong with each\n"
           "                       (object and field named) and exit non-zero if anything is\n";
}

std::optional<RunnerOptions> RunnerOptions::Parse(int argc, char** argv, std::string& error) {
    RunnerOptions o;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as a
        // flag. Whatever follows is taken, even another flag: "--input --headless" names a file
        // "--headless". On null the error is already set and the caller only returns.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--check-levels") {
            o.checkLevels = true;
            // Checking needs no window, and this also keeps sound off in Runner::Run.
            o.headless = true;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--help" || flag == "-h") {
            // Only noted; parsing goes on, so a fault in a later argument is still reported.
            o.help = true;
        } else if (flag == "--data-dir" || flag == "--assets" || flag == "--screenshot" || flag == "--input" ||
                   flag == "--dump-state" || flag == "--profile" || flag == "--record") {
            const char* v = value();
            if (!v) return std::nullopt;
            // An empty string means "not given" to Runner, so an empty --record would otherwise
            // silently record nothing.
            if (!*v) {
                error = flag + " needs a non-empty value";
                return std::nullopt;
            }
            // The last branch catches everything left over: a new flag added to the condition
            // above needs its own line here, or its value lands in dumpState.
            std::string* target = flag == "--data-dir" ? &o.dataDir
                                  : flag == "--assets" ? &o.assetDir
                                  : flag == "--screenshot" ? &o.screenshot
                                  : flag == "--input" ? &o.inputScript
                                  : flag == "--profile" ? &o.profile
                                  : flag == "--record" ? &o.record
                                                      : &o.dumpState;
            *target = v;
        } else if (flag == "--level" || flag == "--frames" || flag == "--seed") {
            const char* v = value();
            long n = 0;
            if (!v) return std::nullopt;
            // Zero is valid: --frames 0 sets the optional to 0, and the frame loop then ends
            // before its first frame.
            if (!ParseLong(v, n) || n < 0) {
                error = flag + ": expected a whole number >= 0, got '" + v + "'";
                return std::nullopt;
            }
            if (flag == "--level") o.level = static_cast<int>(n);
            else if (flag == "--frames") o.frames = n;
            else o.seed = static_cast<unsigned>(n);
        } else if (flag == "--frame-time") {
            const char* v = value();
            float s = 0;
            if (!v) return std::nullopt;
            // The same range that a script's "dt" and "frameTime" must keep.
            if (!ParseFloat(v, s) || !(s > 0 && s <= 1)) {
                error = "--frame-time: expected seconds in (0, 1], got '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.frameTime = s;
        } else if (flag == "--give-up") {
            const char* v = value();
            float s = 0;
            if (!v) return std::nullopt;
            if (!ParseFloat(v, s) || !(s > 0)) {
                error = "--give-up: expected seconds > 0, got '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.giveUpSeconds = s;
        } else if (flag == "--screen") {
            const char* v = value();
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            char tail = 0;
            // The extra %c catches trailing text: "1080x1920" converts two items and passes,
            // "1080x1920p" converts three and "1080" one, so both are refused.
            if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 16384 || h > 16384) {
                error = "--screen: expected WxH such as 1080x1920, got '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.screenWidth = w;
            o.screenHeight = h;
            // Needed besides the numbers: it makes this size win over a recorded one and makes a
            // window open at it.
            o.screenGiven = true;
        } else {
            error = "unknown option '" + flag + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace eightfold
