#pragma once
// The shipped build of scenes in a fresh engine, played through the real touch panel on
// a portrait phone screen.
#include "game/game_controller/GameControllerFixture.h"
#include "engine/core/Input.h"
#include "engine/serialize/SceneLoader.h"
#include "game/octopus/Movment.h"

namespace octotest {

class LevelSceneTest : public gctest::GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        ResetScreen();
        ef::SceneLoader::InstallBuild(*engine, ef::Paths::Asset("scenes/build.json"));
    }
    void TearDown() override {
        ef::Input::Reset();
        GameControllerTest::TearDown();
    }

    /// No finger down, the phone's screen size.
    static void ResetScreen() {
        ef::Input::Reset();
        ef::Input::SetScreenSize({1080, 1920});
    }
    static void Finger(ef::PointerPhase phase, float x, float y) { ef::Input::QueuePointer({phase, 0, {x, y}}); }
    static ef::Vector3 Head() { return game::Movment::Instance()->GetTransform()->GetPosition(); }
};

}  // namespace octotest
