#pragma once
// The shipped build's scenes with the pointer input the touch panel reads: tests load a
// level by its build index and drive it with a finger, as a player would.
#include "engine/core/Input.h"
#include "engine/serialize/SceneLoader.h"
#include "game/game_controller/GameControllerFixture.h"

namespace gctest {

class ShippedLevelTest : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        ef::Input::Reset();
        ef::Input::SetScreenSize({1080, 1920});
        ef::SceneLoader::InstallBuild(*engine, ef::Paths::Asset("scenes/build.json"));
    }
    void TearDown() override {
        ef::Input::Reset();
        GameControllerTest::TearDown();
    }

    static void Finger(ef::PointerPhase phase, ef::Vector2 at) { ef::Input::QueuePointer({phase, 0, at}); }
    static void Finger(ef::PointerPhase phase, float x, float y) { Finger(phase, ef::Vector2(x, y)); }
};

}  // namespace gctest
