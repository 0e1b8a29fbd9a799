#pragma once
// The executable's body: sets up the engine, the data folders and the display, loads
// the build's scenes and runs frames until the window closes or the frame count ends.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/RunnerOptions.h"
#include "engine/core/FrameProfiler.h"

namespace ef {
class Display;
class Engine;
}  // namespace ef

namespace game {
class AutoPlayer;
}

namespace eightfold {

class Runner {
public:
    /// Exit codes of Run.
    static constexpr int Success = 0;
    static constexpr int FileFault = 1;        ///< a file could not be read or written
    static constexpr int SceneLoadFailed = 3;  ///< a scene failed to load during the run
    static constexpr int LevelFaults = 4;      ///< --check-levels found something wrong

    explicit Runner(RunnerOptions options);
    ~Runner();
    int Run();

private:
    bool Prepare(std::string& error);
    /// A recorded session's level, seed, screen, step and length, where no flag says otherwise.
    void AdoptRecordedRun();
    /// Opens the --record file once the level and screen are known.
    bool StartRecording(int level, std::string& error);
    /// The step of frame `frame`: recorded, fixed, or the window's clock.
    float StepOf(long frame, std::chrono::steady_clock::time_point& last) const;
    std::unique_ptr<ef::Display> OpenDisplay();
    void RunFrames(ef::Engine& engine, ef::Display& display);
    /// Shows the error of a scene that failed to load since the last call.
    void ShowNewSceneFailure(const ef::Engine& engine);
    /// Screenshot, state dump and profile; the exit code so far.
    int WriteResults(ef::Engine& engine, ef::Display& display);
    /// --check-levels: checks every level scene, reports on stdout; the exit code.
    int CheckLevels(ef::Engine& engine);
    /// A data folder of the run's own, so that checking never touches a player's save.
    bool UseTemporaryDataFolder(std::string& error);

    RunnerOptions _options;
    InputScript _script;
    std::optional<ef::FrameProfiler> _profiler;
    InputRecorder _recorder;
    std::unique_ptr<game::AutoPlayer> _autoplay;
    int _failuresShown = 0;
    std::string _temporaryDataDir;  ///< removed when the run ends
};

}  // namespace eightfold
