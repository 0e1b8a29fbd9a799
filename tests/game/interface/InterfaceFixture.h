#pragma once
// A level's interface on a phone screen, stepped headless: the level and time
// controllers, a progress record and settings in force, and a canvas at the portrait
// reference resolution. Interface pieces come from small scene snippets (so their scene
// fields are read as a level would) or from code; the pointer is pressed through the
// real event system.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serialize/SceneLoader.h"
#include "engine/ui/Ui.h"
#include "game/framework/TimeController.h"
#include "game/game_controller/GameControllerFixture.h"
#include "game/game_controller/GameSettings.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/octopus/AdaptiveScreen.h"

namespace uitest {

class InterfaceTest : public gctest::GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        ef::Input::Reset();
        ef::Input::SetScreenSize({1080, 1920});
        game::GameSettings::SetSettings(std::make_shared<game::GameSettingsScriptable>());
        game::ProgressObserver::CreateProgressObserver();
    }
    void TearDown() override {
        ef::Time::SetTimeScale(1);
        ef::Input::Reset();
        ef::Input::SetScreenSize({1080, 1920});
        GameControllerTest::TearDown();
    }

    /// A new engine with a fresh progress record, for one more case in the same test.
    void Restart() {
        engine.reset();
        gctest::ResetRunState();
        std::filesystem::remove(ProgressPath());
        engine = std::make_unique<ef::Engine>();
        game::GameSettings::SetSettings(std::make_shared<game::GameSettingsScriptable>());
        game::ProgressObserver::CreateProgressObserver();
    }

    /// Loads level 1 of the shipped build as a level started on its own: it makes its
    /// own progress record and settings.
    void LoadShippedLevel() {
        gctest::ResetRunState();
        ef::SceneLoader::InstallBuild(*engine, ef::Paths::Asset("scenes/build.json"));
        engine->LoadSceneImmediate(1);
    }

    game::ProgressObserver& Progress() { return *game::ProgressObserver::Instance(); }

    /// Loads `objects` (a scene's object list, as JSON text) after the level's own
    /// objects: controllers (ids 1..3) and the canvas (id 10, its Canvas is id 11).
    /// Interface objects name the canvas as parent 10. Runs one frame so every Start ran.
    void Load(const std::string& objects, bool withTime = true) {
        nlohmann::json list = nlohmann::json::parse(R"([
            {"id": 1, "name": "Level", "components": [{"type": "LevelController", "id": 2}]},
            {"id": 10, "name": "Canvas", "components": [
                {"type": "Canvas", "id": 11, "_referenceResolution": [1080, 1920]},
                {"type": "RectTransform", "id": 12},
                {"type": "AdaptiveScreen", "id": 13, "_canvas": {"ref": 11}}]}])");
        if (withTime)
            list.push_back(nlohmann::json::parse(R"({"id": 3, "name": "Time", "components": [{"type": "TimeController", "id": 4}]})"));
        for (auto& o : nlohmann::json::parse(objects)) list.push_back(o);
        ef::SceneLoader::LoadJson({{"objects", list}}, "scenes/InterfaceTest.json");
        Frames(1);
    }

    template <class T>
    T* Find(const std::string& objectName) {
        for (T* c : engine->FindObjectsOfType<T>(true))
            if (c->GetGameObject()->GetName() == objectName) return c;
        ADD_FAILURE() << "no " << T::StaticType().name << " on an object named " << objectName;
        return nullptr;
    }

    game::LevelController& Level() { return *game::LevelController::Instance(); }
    game::TimeController& Time() { return *game::TimeController::Instance(); }

    /// Presses and releases the pointer at a screen point (pixels, origin bottom-left).
    void Tap(ef::Vector2 at) {
        ef::Input::QueuePointer({ef::PointerPhase::Down, 0, at});
        Frames(1);
        ef::Input::QueuePointer({ef::PointerPhase::Up, 0, at});
        Frames(1);
    }
    void PointerDown(ef::Vector2 at) {
        ef::Input::QueuePointer({ef::PointerPhase::Down, 0, at});
        Frames(1);
    }
    void PointerUp(ef::Vector2 at) {
        ef::Input::QueuePointer({ef::PointerPhase::Up, 0, at});
        Frames(1);
    }

    /// Frames of real time; the game's time scale decides how much game time passes.
    void Seconds(float seconds, float dt = 1.0f / 60) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }
};

}  // namespace uitest
