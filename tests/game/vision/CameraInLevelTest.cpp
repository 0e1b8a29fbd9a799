// The shipped level 3's security camera as the player meets it: crawling up the west
// corridor into its sweep is seen and raises the alarm, the alarm sends the shotgun guard
// waiting behind it, and once the octopus has withdrawn the guard goes to a post of the
// group nearest to where it was lost, then settles back at his own post.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/StateDump.h"
#include "game/ai/SecurityPointsGroup.h"
#include "game/game_controller/ShippedLevelFixture.h"
#include "game/octopus/Movment.h"

namespace {

class CameraInLevel : public gctest::ShippedLevelTest {
protected:
    static nlohmann::json Entry(const nlohmann::json& list, const std::string& name) {
        for (const auto& entry : list)
            if (entry["name"] == name) return entry;
        ADD_FAILURE() << "no " << name << " in the state dump";
        return nlohmann::json::object();
    }
    static nlohmann::json Camera() { return Entry(ef::StateDump::Collect("cameras"), "Corridor Camera"); }
    static nlohmann::json Guard() { return Entry(ef::StateDump::Collect("enemies")["list"], "Corridor Guard"); }
    static ef::Vector3 Head() { return game::Movment::Instance()->GetTransform()->GetPosition(); }

    /// Steers the head toward floor point `goal` (the screen's up is north) until it is
    /// within half a metre, `stop` says so, or `seconds` have passed; lifts the finger.
    /// Returns whether it got there (or stopped).
    bool CrawlTo(ef::Vector2 goal, float seconds, const std::function<bool()>& stop = {}) {
        const ef::Vector2 touch{540, 600};
        Finger(ef::PointerPhase::Down, touch);
        bool done = false;
        for (int frame = 0; frame < seconds * 60 && !done; ++frame) {
            const ef::Vector3 head = Head();
            const ef::Vector2 to = goal - ef::Vector2(head.x, head.z);
            if (glm::length(to) < 0.5f || (stop && stop())) {
                done = true;
                break;
            }
            Finger(ef::PointerPhase::Move, touch + to / glm::length(to) * 300.0f);
            Frames(1);
        }
        Finger(ef::PointerPhase::Up, touch);
        Frames(1);
        return done;
    }
    /// Runs frames until `condition` holds or `seconds` pass; whether it held.
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
};

TEST_F(CameraInLevel, ShowingItselfToTheCameraSendsItsGuardToThePostsAndHeSettlesAfterLosingIt) {
    engine->LoadSceneImmediate(3);
    Frames(60);
    ASSERT_EQ(Camera()["state"], "VideocameraObservationState");
    ASSERT_EQ(Guard()["state"], "SecurityState");

    // West along the south wall, then north up the west corridor until the camera looks.
    ASSERT_TRUE(CrawlTo({-4.2f, -8.4f}, 6)) << "the head did not reach the corridor's south end";
    ASSERT_TRUE(CrawlTo({-4.2f, 4.5f}, 10, [] { return Camera()["sees"].get<bool>(); }))
        << "up the corridor and the camera never saw the octopus";
    EXPECT_TRUE(RunUntil([] { return Camera()["alarm"].get<bool>(); }, 1.0f)) << "in sight and no alarm";
    EXPECT_TRUE(RunUntil([] { return Guard()["state"] == "GoingToPositionState"; }, 0.5f))
        << "the alarm did not send the guard";

    // Pulled back home with the reverse key: the camera loses the octopus and calms down.
    ef::Input::QueueKey("B", true);
    const bool home = RunUntil([] { return game::Movment::Instance()->Lenth() < 0.5f; }, 15.0f);
    ef::Input::QueueKey("B", false);
    ASSERT_TRUE(home) << "the reverse key did not bring the head home";
    EXPECT_TRUE(RunUntil([] { return !Camera()["alarm"].get<bool>(); }, 2.5f)) << "the alarm never ended";

    // The guard walks to a post of the group nearest to where the octopus was lost (up the
    // corridor) and, finding nothing, settles back at his own.
    auto* posts = engine->Find("Corridor Posts")->GetComponent<game::SecurityPointsGroup>();
    float closest = 1e9f;
    EXPECT_TRUE(RunUntil([&] {
        const nlohmann::json at = Guard()["position"];
        for (const auto& post : posts->_points)
            closest = std::min(closest, std::hypot(at[0].get<float>() - post->GetPosition().x,
                                                   at[2].get<float>() - post->GetPosition().z));
        return Guard()["state"] == "SecurityState";
    }, 40.0f)) << "the guard never calmed down; he is " << Guard()["state"];
    EXPECT_LT(closest, 1.0f) << "the guard never reached a corridor post";
    EXPECT_EQ(Camera()["state"], "VideocameraObservationState");
}

}  // namespace
