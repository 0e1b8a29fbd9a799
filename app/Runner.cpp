#include "app/Runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/InputScript.h"
#include "app/TerminalLog.h"
#include "engine/core/Core.h"
#include "engine/platform/Display.h"
#include "engine/platform/UserDataFolder.h"
#include "engine/serialize/Serialize.h"

#ifndef EIGHTFOLD_ASSET_DIR
#define EIGHTFOLD_ASSET_DIR "assets"
#endif

namespace eightfold {

namespace {
constexpr float DefaultFrameTime = 1.0f / 60.0f;
}

bool Runner::Prepare(std::string& error) {
    std::string assets = _options.assetDir.empty() ? EIGHTFOLD_ASSET_DIR : _options.assetDir;
    if (!std::filesystem::is_directory(assets)) {
        error = "asset folder '" + assets + "' does not exist";
        return false;
    }
    ef::Paths::SetAssetRoot(assets);
    std::string data = _options.dataDir;
    if (data.empty()) data = ef::UserDataFolder::Get("Eightfold", "Eightfold");
    if (data.empty()) {
        error = "no data folder: pass --data-dir DIR";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (!std::filesystem::is_directory(data)) {
        error = "data folder '" + data + "' cannot be created: " + ec.message();
        return false;
    }
    ef::Paths::SetPersistentDataPath(data);
    return true;
}

int Runner::Run() {
    TerminalLog::Install();
    std::string error;
    if (!Prepare(error)) {
        std::fprintf(stderr, "eightfold: %s\n", error.c_str());
        return 1;
    }
    InputScript script;
    if (!_options.inputScript.empty()) {
        try {
            script = InputScript::Load(_options.inputScript);
        } catch (const ef::DataError& e) {
            std::fprintf(stderr, "eightfold: %s\n", e.what());
            return 1;
        }
    }

    ef::EngineSettings settings;
    if (_options.seed) settings.randomSeed = *_options.seed;
    ef::Engine engine(settings);

    ef::DisplaySettings displaySettings;
    displaySettings.headless = _options.headless;
    if (_options.screenGiven || _options.headless) {
        displaySettings.width = _options.screenWidth;
        displaySettings.height = _options.screenHeight;
    }
    std::unique_ptr<ef::Display> display = ef::Display::Create(displaySettings);
    ef::Input::Reset();
    ef::Input::SetScreenSize(_options.headless || _options.screenGiven
                                 ? ef::Vector2(_options.screenWidth, _options.screenHeight)
                                 : display->Size());
    script.MapScreen({float(_options.screenWidth), float(_options.screenHeight)}, ef::Input::ScreenSize());

    try {
        ef::SceneLoader::InstallBuild(engine, ef::Paths::Asset("scenes/build.json"));
    } catch (const ef::DataError& e) {
        std::fprintf(stderr, "eightfold: %s\n", e.what());
        return 1;
    }
    int first = _options.level ? *_options.level : 0;
    if (first >= engine.SceneCount()) {
        std::fprintf(stderr, "eightfold: --level %d: the build has scenes 0..%d\n", first, engine.SceneCount() - 1);
        return 1;
    }
    engine.LoadSceneImmediate(first);

    // Fixed frames make runs repeatable; a window without --frame-time follows the clock.
    bool fixed = _options.headless || _options.frames || _options.frameTime;
    float frameTime = _options.frameTime.value_or(DefaultFrameTime);
    double simulated = 0;
    auto last = std::chrono::steady_clock::now();
    for (long frame = 0; !_options.frames || frame < *_options.frames; ++frame) {
        if (!display->PollEvents()) break;
        float dt = frameTime;
        if (!fixed) {
            auto now = std::chrono::steady_clock::now();
            dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
            last = now;
            if (dt <= 0) dt = DefaultFrameTime;
        }
        script.FeedUntil(simulated);
        engine.Frame(dt);
        simulated += dt;
        display->Present();
    }

    int code = 0;
    if (!_options.screenshot.empty() && !display->Screenshot(_options.screenshot)) code = 1;
    if (!_options.dumpState.empty()) {
        std::ofstream out(_options.dumpState);
        nlohmann::json dump = ef::StateDump::Collect();
        dump["frame"] = ef::Time::FrameCount();
        dump["time"] = ef::Time::TimeSinceStart();
        dump["unscaledTime"] = ef::Time::UnscaledTimeSinceStart();
        dump["scene"] = {{"index", engine.ActiveScene().buildIndex}, {"name", engine.ActiveScene().name}};
        out << dump.dump(2) << "\n";
        if (!out) {
            std::fprintf(stderr, "eightfold: cannot write %s\n", _options.dumpState.c_str());
            code = 1;
        }
    }
    engine.Shutdown();
    return code;
}

}  // namespace eightfold
