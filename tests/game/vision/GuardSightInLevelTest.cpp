// The shipped level 2 as the player meets its guards' cones: the octopus crawling into a
// guard's front cone is seen within half a second, and the state dump says so; the lobby's
// automatic door hides the office from the lobby's guard while it is shut.
#include "engine/core/StateDump.h"
#include "engine/physics/Physics.h"
#include "game/game_controller/ShippedLevelFixture.h"
#include "game/octopus/Movment.h"
#include "game/octopus/Player.h"
#include "game/octopus/PlayerInfo.h"
#include "game/vision/CharacterFieldOfView.h"
#include "game/level/Door.h"
#include "game/level/DoorOpenTrigger.h"

namespace {

class GuardSightInLevel : public gctest::ShippedLevelTest {
protected:
    // What the guard's "sees" reads in the state dump.
    static bool DumpSays(const std::string& guard) {
        const nlohmann::json enemies = ef::StateDump::Collect("enemies");
        for (const auto& entry : enemies["list"])
            if (entry["name"] == guard) return entry["sees"].get<bool>();
        ADD_FAILURE() << "no " << guard << " in the enemies dump";
        return false;
    }

    // Level 2 once the roster has woken its guards (0.7 s): the cone of the lobby's guard.
    game::CharacterFieldOfView* LobbyGuardCone() {
        engine->LoadSceneImmediate(2);
        Frames(60);
        ef::GameObject* guard = engine->Find("Lobby Guard");
        auto* fov = guard ? guard->GetComponentInChildren<game::CharacterFieldOfView>() : nullptr;
        if (!fov) ADD_FAILURE() << "level 2 has no Lobby Guard with a vision cone";
        return fov;
    }

    // The point lies in the cone's front sector, clear of its edges, whatever stands between.
    static bool InFrontConeIgnoringWalls(const game::CharacterFieldOfView& fov, const ef::Vector3& point) {
        const ef::Transform* eye = fov.FovTransform();
        const ef::Vector3 offset = point - eye->GetPosition();
        return ef::Math::Angle(eye->Forward(), offset) < fov.AngleOfView() * 0.5f - 2 &&
               glm::length(offset) < fov.RangeOfView() - 0.3f;
    }
    // The octopus stands where the cone covers it: in front, in range, in the open.
    static bool InFrontCone(const game::CharacterFieldOfView& fov, const ef::Vector3& point) {
        return InFrontConeIgnoringWalls(fov, point) && LineOfSight(fov, point);
    }
    // Nothing the cone's sight stops at stands between its eye and the point.
    static bool LineOfSight(const game::CharacterFieldOfView& fov, const ef::Vector3& point) {
        const ef::Vector3 from = fov.FovTransform()->GetPosition();
        const float distance = glm::length(point - from);
        return !ef::Physics::Raycast(from, (point - from) / distance, distance, fov._obstacleMask);
    }
};

TEST_F(GuardSightInLevel, CrawlingIntoAGuardsFrontConeIsSeenWithinHalfASecond) {
    game::CharacterFieldOfView* fov = LobbyGuardCone();
    ASSERT_NE(fov, nullptr);
    game::PlayerInfo* info = game::Player::Instance()->Info();
    EXPECT_FALSE(DumpSays("Lobby Guard")) << "nobody sees the octopus at home";

    // Steer the head to a point 2.5 m in front of the guard; the screen's up is north.
    const ef::Vector3 goal = fov->FovTransform()->GetPosition() + fov->FovTransform()->Forward() * 2.5f;
    const ef::Vector2 touch{540, 600};
    Finger(ef::PointerPhase::Down, touch);
    int enteredAt = -1, seenAt = -1;
    for (int frame = 0; frame < 600 && seenAt < 0; ++frame) {
        const ef::Vector3 to = goal - game::Movment::Instance()->GetTransform()->GetPosition();
        Finger(ef::PointerPhase::Move, touch + glm::normalize(ef::Vector2(to.x, to.z)) * 300.0f);
        Frames(1);
        if (enteredAt < 0 && !info->InSafe() && InFrontCone(*fov, info->DetectionRaycastPosition())) enteredAt = frame;
        if (enteredAt >= 0 && DumpSays("Lobby Guard")) seenAt = frame;
        if (enteredAt >= 0 && frame - enteredAt > 30) break;
    }
    ASSERT_GE(enteredAt, 0) << "the head never reached the guard's front cone";
    ASSERT_GE(seenAt, 0) << "in the front cone for half a second and not seen";
    EXPECT_LE(seenAt - enteredAt, 30);
    EXPECT_TRUE(fov->TargetIsDetected());
}

TEST_F(GuardSightInLevel, TheLobbyDoorHidesTheOfficeFromTheLobbyGuardWhileShutAndNotOnceOpen) {
    game::CharacterFieldOfView* fov = LobbyGuardCone();
    ASSERT_NE(fov, nullptr);
    ef::GameObject* doorObject = engine->Find("Lobby Door");
    game::Door* door = doorObject ? doorObject->GetComponentInChildren<game::Door>() : nullptr;
    ASSERT_NE(door, nullptr);
    ASSERT_FALSE(door->IsOpened()) << "nobody near the door yet";
    // Just beyond the doorway, on the office side, at the head's height: in the guard's
    // front cone and range, the line of sight running through the middle of the doorway.
    const ef::Vector3 beyond(4.5f, 0.3f, -1.6f);
    ASSERT_TRUE(InFrontConeIgnoringWalls(*fov, beyond));
    EXPECT_FALSE(LineOfSight(*fov, beyond)) << "seen through the shut door";
    // Held open (its zone, which shuts it while nobody is near, left out).
    ef::GameObject* zone = engine->Find("Lobby Door Zone");
    ASSERT_NE(zone, nullptr);
    zone->GetComponent<game::DoorOpenTrigger>()->SetEnabled(false);
    door->Open();
    Frames(45);  // the leaves slide into the wall
    ASSERT_TRUE(door->IsOpened());
    EXPECT_TRUE(LineOfSight(*fov, beyond)) << "the open doorway still hides the office";
}

}  // namespace
