// The shipped levels' goals and doors played through the real touch panel: level 3's
// meeting room stays shut until the head has crawled onto its floor button, and every
// level from 2 on holds a prison that is locked while its guards live.
#include "game/game_controller/ShippedLevelFixture.h"
#include "game/game_controller/LevelController.h"
#include "game/level/Door.h"
#include "game/level/OctopusPrison.h"
#include "game/level/SmallOctopus.h"
#include "game/octopus/Movment.h"

using namespace gctest;

namespace {

class LevelScenesDoor : public ShippedLevelTest {
protected:
    ef::Vector3 Head() const { return game::Movment::Instance()->GetTransform()->GetPosition(); }
    game::Door* MeetingDoor() const {
        for (game::Door* door : engine->FindObjectsOfType<game::Door>())
            if (door->GetGameObject()->GetName() == "Meeting Door") return door;
        return nullptr;
    }
};

TEST_F(LevelScenesDoor, LevelThreesMeetingRoomOpensOnlyOnceTheHeadIsOnTheButton) {
    engine->LoadSceneImmediate(3);
    Frames(30);
    game::Door* door = MeetingDoor();
    ASSERT_NE(door, nullptr);
    Finger(ef::PointerPhase::Down, 540, 600);
    Frames(1);
    // Toward the button by the west wall: left and a little up the screen.
    Finger(ef::PointerPhase::Move, 290, 765);
    bool openedEarly = false;
    for (int i = 0; i < 240 && glm::distance(ef::Vector2(Head().x, Head().z), ef::Vector2(-4.6f, -6.0f)) > 0.6f; ++i) {
        Frames(1);
        openedEarly |= door->IsOpened();
    }
    EXPECT_FALSE(openedEarly) << "the door waits for the button";
    Frames(60);  // the cap sinks, then the door opens
    EXPECT_TRUE(door->IsOpened()) << "head at (" << Head().x << ", " << Head().z << ")";
    Finger(ef::PointerPhase::Up, 290, 765);
}

TEST_F(LevelScenesDoor, EveryLevelFromTwoOnHoldsALockedPrisonWithASadPrisoner) {
    for (int scene = 2; scene < engine->SceneCount(); ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        engine->LoadSceneImmediate(scene);
        Frames(60);
        game::OctopusPrison* prison = game::OctopusPrison::Instance();
        ASSERT_NE(prison, nullptr);
        EXPECT_TRUE(prison->IsAlive());
        EXPECT_FALSE(prison->IsBreakable()) << "guards are alive";
        ASSERT_NE(game::SmallOctopus::Instance(), nullptr);
        EXPECT_EQ(game::SmallOctopus::Instance()->GetState(), game::SmallOctopus::State::Locked);
        EXPECT_FALSE(AnyErrors());
    }
}

}  // namespace
