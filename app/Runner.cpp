/*
 * Carries one run of the game from its options to its exit code. Run prepares the folders and the
 * input script, builds the engine and the display, installs the scenes, and then either checks the
 * levels or loads the first scene and enters the frame loop. Options, script, recorder and
 * profiler are shared through members, and a recorded script fills in options before anything
 * reads them. The order of the set-up therefore matters: seed, screen and step must be settled
 * before the engine, the display and the recording start.
 */
#include "app/Runner.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>

#include <stdlib.h>

#include "app/TerminalLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Core.h"
#include "engine/platform/AudioOutput.h"
#include "engine/platform/Display.h"
#include "engine/platform/UserDataFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/serialize/Serialize.h"
#include "engine/ui/ErrorScreen.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/level/LevelChecker.h"

#ifndef EIGHTFOLD_ASSET_DIR
// Used when --assets is absent and the build defines no folder; being relative, it is looked up
// from the working directory.
#define EIGHTFOLD_ASSET_DIR "assets"
#endif

namespace eightfold {

namespace {

constexpr float DefaultFrameTime = 1.0f / 60.0f;

/// Set by SIGINT or SIGTERM: the run ends after the frame in progress, writing its results
/// (a soak run or a script stops the game this way).
volatile std::sig_atomic_t g_stopRequested = 0;
// Only sets a flag, as little else is allowed in a signal handler; RunFrames tests it between
// frames, so the normal path through WriteResults still follows.
void RequestStop(int) { g_stopRequested = 1; }

void Complain(const std::string& message) { std::fprintf(stderr, "eightfold: %s\n", message.c_str()); }

/// Writes `json` to `path`; false (with a message) when it cannot.
bool WriteJson(const std::string& path, const nlohmann::json& json) {
    // A stream that failed to open ignores the writes and stays failed, so the one test after them
    // covers opening as well.
    std::ofstream out(path);
    out << json.dump(2) << "\n";
    if (out) return true;
    Complain("cannot write " + path);
    return false;
}

// Adds the clock and the scene to the collected state. It reads the active scene, so Run gets here
// before it shuts the engine down.
nlohmann::json StateOf(const ef::Engine& engine) {
    nlohmann::json dump = ef::StateDump::Collect();
    dump["frame"] = ef::Time::FrameCount();
    dump["time"] = ef::Time::TimeSinceStart();
    dump["unscaledTime"] = ef::Time::UnscaledTimeSinceStart();
    dump["scene"] = {{"index", engine.ActiveScene().buildIndex}, {"name", engine.ActiveScene().name}};
    return dump;
}

}  // namespace

Runner::Runner(RunnerOptions options) : _options(std::move(options)) {}
// Defined here because the header only forward-declares AutoPlayer, and the unique_ptr needs the
// full type to delete it.
Runner::~Runner() = default;

bool Runner::Prepare(std::string& error) {
    std::string assets = _options.assetDir.empty() ? EIGHTFOLD_ASSET_DIR : _options.assetDir;
    if (!std::filesystem::is_directory(assets)) {
        error = "asset folder '" + assets + "' does not exist";
        return false;
    }
    ef::Paths::SetAssetRoot(assets);
    // Must come before dataDir is read below, because it stores the new folder there. A --data-dir
    // given with --check-levels is used as it is.
    if (_options.checkLevels && _options.dataDir.empty() && !UseTemporaryDataFolder(error)) return false;
    std::string data = _options.dataDir;
    if (data.empty()) data = ef::UserDataFolder::Get("Eightfold", "Eightfold");
    if (data.empty()) {
        error = "no data folder: pass --data-dir DIR";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    // The folder itself is tested, not the error code, so one that already existed passes.
    if (!std::filesystem::is_directory(data)) {
        error = "data folder '" + data + "' cannot be created: " + ec.message();
        return false;
    }
    ef::Paths::SetPersistentDataPath(data);
    // The script is loaded here, before Run builds the engine settings and opens the display,
    // because it may supply the seed and the screen.
    if (!_options.inputScript.empty()) {
        try {
            _script = InputScript::Load(_options.inputScript);
        } catch (const ef::DataError& e) {
            error = e.what();
            return false;
        }
        AdoptRecordedRun();
    }
    return true;
}

// Fills only what is still unset: a recording with level 3 and seed 12345, played with --level 5,
// runs level 5 with seed 12345. Marking the screen as given makes OpenDisplay use the recorded
// size in a window too.
void Runner::AdoptRecordedRun() {
    const RecordedRun& run = _script.Recorded();
    if (!_options.level && run.level) _options.level = run.level;
    if (!_options.seed && run.seed) _options.seed = run.seed;
    if (!_options.frameTime && run.frameTime) _options.frameTime = run.frameTime;
    if (!_options.frames && run.frames) _options.frames = run.frames;
    if (!_options.screenGiven && run.screen) {
        _options.screenWidth = int(run.screen->x);
        _options.screenHeight = int(run.screen->y);
        _options.screenGiven = true;
    }
}

bool Runner::StartRecording(int level, std::string& error) {
    if (_options.record.empty()) return true;
    InputRecorder::Start start;
    start.level = level;
    // Without a seed this is the engine's default, the same one Run leaves in its settings.
    start.seed = _options.seed.value_or(ef::EngineSettings{}.randomSeed);
    start.screen = ef::Input::ScreenSize();
    // A window on its own clock, or a replay of one, writes every frame's step.
    const bool fixed = _options.headless || _options.frames || _options.frameTime;
    // Asking for the last possible frame tells whether the script has any "dt" line at all. The
    // conditions must match those in Runner::StepOf: otherwise the header would promise a fixed
    // step that the frames did not have.
    if (fixed && !_script.StepOf(std::numeric_limits<long>::max()))
        start.frameTime = _options.frameTime.value_or(DefaultFrameTime);
    return _recorder.Open(_options.record, start, error);
}

float Runner::StepOf(long frame, std::chrono::steady_clock::time_point& last) const {
    // A recorded step wins over everything, even an explicit --frame-time.
    if (std::optional<float> recorded = _script.StepOf(frame)) return *recorded;
    if (_options.headless || _options.frames || _options.frameTime) return _options.frameTime.value_or(DefaultFrameTime);
    auto now = std::chrono::steady_clock::now();
    // The cap keeps a stall from becoming one huge step: after a pause of 2 s the game moves on by
    // 0.1 s.
    float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
    last = now;
    // Two clock readings can be equal; the default then keeps the step above zero.
    return dt > 0 ? dt : DefaultFrameTime;
}

std::unique_ptr<ef::Display> Runner::OpenDisplay() {
    ef::DisplaySettings settings;
    settings.headless = _options.headless;
    if (_options.screenGiven || _options.headless) {
        settings.width = _options.screenWidth;
        settings.height = _options.screenHeight;
    }
    std::unique_ptr<ef::Display> display = ef::Display::Create(settings);
    ef::Input::Reset();
    ef::Input::SetScreenSize(_options.headless || _options.screenGiven
                                 ? ef::Vector2(_options.screenWidth, _options.screenHeight)
                                 : display->Size());
    // Comes after SetScreenSize, whose result it reads. Headless or with a given size both sides
    // are equal and the scale is 1; only a window that chose its own size scales the script.
    _script.MapScreen({float(_options.screenWidth), float(_options.screenHeight)}, ef::Input::ScreenSize());
    return display;
}

void Runner::ShowNewSceneFailure(const ef::Engine& engine) {
    // Compares counts, so each new failure is shown once; if several happened since the last call,
    // only the last error appears.
    if (engine.SceneLoadFailures() == _failuresShown) return;
    _failuresShown = engine.SceneLoadFailures();
    ef::ErrorScreen::Show("This level could not be loaded", engine.LastSceneLoadError());
}

void Runner::RunFrames(ef::Engine& engine, ef::Display& display) {
    // Fixed frames make runs repeatable; a window without --frame-time follows the clock,
    // and a replay of such a window takes the steps it recorded.
    double simulated = 0;
    auto last = std::chrono::steady_clock::now();
    long frame = 0;
    for (; (!_options.frames || frame < *_options.frames) && !g_stopRequested; ++frame) {
        if (_profiler) _profiler->BeginFrame();
        if (!display.PollEvents()) break;
        const float dt = StepOf(frame, last);
        // Only a headless run takes over the recorded size; a real window keeps its own.
        if (std::optional<ef::Vector2> size = _script.ScreenChangeAt(frame); size && _options.headless)
            ef::Input::SetScreenSize(*size);
        // Read before the engine runs, so that the recorder notes the size the frame started with.
        const ef::Vector2 screen = ef::Input::ScreenSize();
        // Events are queued before engine.Frame so that they take effect in this frame;
        // `simulated` is still the time at which the frame begins.
        _script.FeedFrame(frame, simulated);
        if (_autoplay) _autoplay->BeforeFrame();
        if (_profiler) _profiler->Lap(ef::FramePhase::PlatformEvents);
        engine.Frame(dt);
        _recorder.Frame(frame, simulated, dt, screen, ef::Input::PointerEvents(), ef::Input::KeyEvents());
        simulated += dt;
        ShowNewSceneFailure(engine);
        // In a window, Escape ends the game as closing the window does; headless runs
        // leave keys to their script.
        if (!_options.headless && ef::Input::GetKeyDown("Escape")) {
            // The break skips the loop's own increment, but this frame did run: leaving in frame
            // 589 must record 590 frames. The bot's exit below does the same, while a closed
            // window breaks before its frame runs and adds nothing.
            ++frame;
            break;
        }
        display.Present();
        if (_profiler) {
            _profiler->Lap(ef::FramePhase::Present);
            _profiler->EndFrame();
        }
        if (_autoplay && _autoplay->Finished()) {
            ++frame;
            break;
        }
    }
    // Does nothing when no recording was opened.
    _recorder.End(frame, simulated);
}

int Runner::WriteResults(ef::Engine& engine, ef::Display& display) {
    // Each output is tried even if an earlier one failed. The profiler exists only when --profile
    // named a file, so its path is set.
    int code = Success;
    if (!_options.screenshot.empty() && !display.Screenshot(_options.screenshot)) code = FileFault;
    if (!_options.dumpState.empty() && !WriteJson(_options.dumpState, StateOf(engine))) code = FileFault;
    if (_profiler && !WriteJson(_options.profile, _profiler->Summary())) code = FileFault;
    return code;
}

bool Runner::UseTemporaryDataFolder(std::string& error) {
    std::string pattern = (std::filesystem::temp_directory_path() / "eightfold-check-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so `pattern` holds the real folder name
    // afterwards.
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a temporary data folder: pass --data-dir DIR";
        return false;
    }
    _temporaryDataDir = _options.dataDir = pattern;
    return true;
}

int Runner::CheckLevels(ef::Engine& engine) {
    const int findings = game::LevelChecker::CheckBuild(engine, std::cout);
    // The engine is shut down before its data folder is removed. _temporaryDataDir is set only by
    // UseTemporaryDataFolder, so a folder passed with --data-dir is never deleted.
    engine.Shutdown();
    if (!_temporaryDataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_temporaryDataDir, ec);
    }
    return findings == 0 ? Success : LevelFaults;
}

int Runner::Run() {
    TerminalLog::Install();
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    // The interface's pictures are drawn on a worker while the scenes load, and the font
    // is opened, so that neither lands in a frame (the first tap used to pay for both).
    std::future<void> atlas = ef::SpriteAtlas::Prepare();
    ef::Font::Default();
    std::string error;
    if (!Prepare(error)) {
        Complain(error);
        return FileFault;
    }
    // Read after Prepare, which may have taken the seed from a recording.
    ef::EngineSettings settings;
    if (_options.seed) settings.randomSeed = *_options.seed;
    ef::Engine engine(settings);
    std::unique_ptr<ef::Display> display = OpenDisplay();
    // A headless run shows nothing and nobody counts its draws: its cameras only tell the
    // objects that listen when they come into view or leave it.
    if (_options.headless) ef::RenderSystem::Get().SetCullOnly(true);
    // Sound plays with a window only: a headless run stays silent whatever the machine
    // has. Closed on every way out of the run.
    struct AudioSession {
        // `audio` is declared after the engine and the display, so it is destroyed, and the output
        // closed, before either of them.
        explicit AudioSession(bool on) {
            if (on) ef::AudioOutput::Open(ef::AudioMixer::Shared());
        }
        ~AudioSession() { ef::AudioOutput::Close(); }
    } audio(!_options.headless);
    try {
        ef::SceneLoader::InstallBuild(engine, ef::Paths::Asset("scenes/build.json"));
    } catch (const ef::DataError& e) {
        Complain(e.what());
        return FileFault;
    }
    if (_options.checkLevels) {
        ef::SpriteAtlas::WaitUntilReady();
        return CheckLevels(engine);
    }
    int first = _options.level ? *_options.level : 0;
    // With three scenes 0 to 2 are valid, and --level 3 ends the run here.
    if (first >= engine.SceneCount()) {
        Complain("--level " + std::to_string(first) + ": the build has scenes 0.." +
                 std::to_string(engine.SceneCount() - 1));
        return FileFault;
    }
    if (!_options.profile.empty()) {
        _profiler.emplace();
        // The engine gets a pointer into this Runner, which outlives it: the engine is local to
        // Run.
        engine.SetProfiler(&*_profiler);
    }
    engine.LoadSceneImmediate(first);
    ShowNewSceneFailure(engine);
    if (!StartRecording(first, error)) {
        Complain(error);
        return FileFault;
    }
    if (_options.autoplay)
        _autoplay = std::make_unique<game::AutoPlayer>(
            _options.seed.value_or(0), _options.giveUpSeconds.value_or(game::AutoPlayer::MaxLevelSeconds));
    ef::SpriteAtlas::WaitUntilReady();  // part of start-up: no frame pays for it
    RunFrames(engine, *display);

    int code = WriteResults(engine, *display);
    engine.Shutdown();
    if (engine.SceneLoadFailures() > 0) {
        Complain(std::to_string(engine.SceneLoadFailures()) + " scene load(s) failed; the last: " +
                 engine.LastSceneLoadError());
        // A file fault already found keeps its code: a failed screenshot together with a failed
        // scene exits with 1, not 3.
        if (code == Success) code = SceneLoadFailed;
    }
    return code;
}

}  // namespace eightfold
