// The shipped levels' goals and doors played through the real touch panel: level 3's
// meeting room stays shut until the head has crawled onto its floor button and the camera
// takes the meeting room's limits as the head crawls in, level 2's lobby door opens for a
// guard walking through it, and every level from 2 on holds a prison that is locked while
// its guards live.
#include "game/game_controller/ShippedLevelFixture.h"
#include "engine/core/GameObject.h"
#include "game/ai/AIMovementController.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/game_controller/LevelController.h"
#include "game/level/CameraArea.h"
#include "game/level/CameraContolller.h"
#include "game/level/Door.h"
#include "game/level/OctopusPrison.h"
#include "game/level/SmallOctopus.h"
#include "game/octopus/Movment.h"

using namespace gctest;

namespace {

class LevelScenesDoor : public ShippedLevelTest {
protected:
    ef::Vector3 Head() const { return game::Movment::Instance()->GetTransform()->GetPosition(); }
    game::Door* DoorNamed(const std::string& name) const {
        for (game::Door* door : engine->FindObjectsOfType<game::Door>())
            if (door->GetGameObject()->GetName() == name) return door;
        return nullptr;
    }
    game::Door* MeetingDoor() const { return DoorNamed("Meeting Door"); }
    std::string CameraArea() const {
        game::CameraArea* area = game::CameraContolller::Instance()->Area();
        return area ? area->GetGameObject()->GetName() : std::string();
    }

    /// Steers the head to floor point (x, z) with the finger held at `Touch`, re-aiming
    /// every frame as a player's thumb does; false if it is not there within `frames`.
    bool CrawlTo(float x, float z, int frames = 600) {
        const ef::Vector2 goal(x, z);
        for (int i = 0; i < frames; ++i) {
            const ef::Vector2 head(Head().x, Head().z);
            if (glm::distance(head, goal) < 0.4f) return true;
            const ef::Vector2 d = glm::normalize(goal - head) * 200.0f;
            Finger(ef::PointerPhase::Move, Touch + d);
            Frames(1);
        }
        return false;
    }
    std::string Where() const {
        return "head at (" + std::to_string(Head().x) + ", " + std::to_string(Head().z) + "), length " +
               std::to_string(game::Movment::Instance()->Lenth());
    }
    /// Holds the reverse button until the tentacle is pulled back home.
    void PullBackHome() {
        Finger(ef::PointerPhase::Up, Touch);
        Frames(1);
        Finger(ef::PointerPhase::Down, ReverseButton);
        for (int i = 0; i < 600 && game::Movment::Instance()->Lenth() > 0.3f; ++i) Frames(1);
        Finger(ef::PointerPhase::Up, ReverseButton);
        Frames(2);
    }
    /// Takes the guards out of play, so a test crawls where it likes.
    void SendGuardsAway() {
        for (game::PatrolingEnemy* guard : engine->FindObjectsOfType<game::PatrolingEnemy>())
            guard->GetGameObject()->SetActive(false);
    }

    static constexpr ef::Vector2 Touch{540, 1000};
    static constexpr ef::Vector2 ReverseButton{910, 250};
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

TEST_F(LevelScenesDoor, LevelThreesCameraTakesTheMeetingRoomsLimitsAsTheHeadCrawlsIntoIt) {
    engine->LoadSceneImmediate(3);
    Frames(60);  // the roster has woken its guards
    SendGuardsAway();
    Finger(ef::PointerPhase::Down, Touch);
    Frames(1);
    ASSERT_TRUE(CrawlTo(-4.6f, -6.0f)) << "on the button";
    Frames(60);
    ASSERT_TRUE(MeetingDoor()->IsOpened());
    // Home again, then round the glass screen, up the east corridor and in through the
    // doorway.
    PullBackHome();
    Finger(ef::PointerPhase::Down, Touch);
    Frames(1);
    ASSERT_TRUE(CrawlTo(0.6f, -5.0f)) << Where();
    ASSERT_TRUE(CrawlTo(3.2f, -3.0f)) << Where();
    ASSERT_TRUE(CrawlTo(3.4f, 6.2f)) << Where();
    EXPECT_EQ(CameraArea(), "Office Camera Area");
    // Into the doorway: the head stops short of the prison, which it would slap.
    ASSERT_TRUE(CrawlTo(3.4f, 7.0f)) << Where();
    Frames(5);
    EXPECT_EQ(CameraArea(), "Meeting Room Camera Area");
    Finger(ef::PointerPhase::Up, Touch);
}

TEST_F(LevelScenesDoor, LevelTwosLobbyDoorOpensForAGuardWalkingThroughItAndClosesBehindHim) {
    engine->LoadSceneImmediate(2);
    Frames(60);
    game::Door* door = DoorNamed("Lobby Door");
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->IsOpened());
    // The lobby guard walks from his post into the office, the doorway the only way.
    game::PatrolingEnemy* guard = nullptr;
    for (game::PatrolingEnemy* g : engine->FindObjectsOfType<game::PatrolingEnemy>())
        if (g->GetGameObject()->GetName() == "Lobby Guard") guard = g;
    ASSERT_NE(guard, nullptr);
    auto* movement = guard->GetComponent<game::AIMovementController>();
    ASSERT_NE(movement, nullptr);
    // His state machine would call him back to his post.
    guard->GetTransform()->Find("AI")->GetGameObject()->SetActive(false);
    const ef::Vector3 office(2.6f, 0, 2.0f);
    movement->MoveTo(office, false);
    bool opened = false;
    auto away = [&] {
        const ef::Vector3 p = guard->GetTransform()->GetPosition();
        return glm::distance(ef::Vector2(p.x, p.z), ef::Vector2(office.x, office.z));
    };
    for (int i = 0; i < 900 && away() > 0.8f; ++i) {
        Frames(1);
        opened |= door->IsOpened();
    }
    EXPECT_LT(away(), 0.8f) << "the path runs through the door";
    EXPECT_TRUE(opened);
    Frames(120);
    EXPECT_FALSE(door->IsOpened()) << "nobody is near it any more";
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
