// The shipped levels' octopus as the guards meet it: a target at full health that hides
// at home and shows once it crawls out, and a head that slaps the guard it reaches.
#include "game/game_controller/ShippedLevelFixture.h"
#include "engine/core/Input.h"
#include "engine/serialize/SceneLoader.h"
#include "game/octopus/Movment.h"
#include "game/octopus/Player.h"
#include "game/octopus/PlayerAttackBehaviour.h"
#include "game/octopus/PlayerDamageTrigger.h"
#include "game/octopus/PlayerInfo.h"

using namespace gctest;

namespace {

class OctopusInLevel : public gctest::ShippedLevelTest {
protected:
    static ef::Vector3 Head() { return game::Movment::Instance()->GetTransform()->GetPosition(); }
};

TEST_F(OctopusInLevel, EveryLevelsOctopusStartsHiddenAtFullHealthAndShowsOnceOut) {
    for (int scene = 1; scene < engine->SceneCount(); ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        ef::Input::Reset();
        ef::Input::SetScreenSize({1080, 1920});
        engine->LoadSceneImmediate(scene);
        Frames(30);
        game::Player* player = game::Player::Instance();
        ASSERT_NE(player, nullptr) << "no Player on the octopus";
        ASSERT_NE(player->Info(), nullptr);
        EXPECT_EQ(player->CurrentHealth(), player->MaxHealth());
        EXPECT_EQ(player->Info()->PlayerTransform(), game::Movment::Instance()->GetTransform())
            << "the guards track the head";
        EXPECT_TRUE(player->Info()->InSafe()) << "hidden while at home";

        Finger(ef::PointerPhase::Down, 540, 600);
        Finger(ef::PointerPhase::Move, 540, 900);
        Frames(90);
        Finger(ef::PointerPhase::Up, 540, 900);
        Frames(2);
        EXPECT_FALSE(player->Info()->InSafe()) << "out of the home zone the guards can see it";
        EXPECT_FALSE(AnyErrors());
    }
}

TEST_F(OctopusInLevel, TheHeadSlapsTheGuardItReachesInLevelTwo) {
    engine->LoadSceneImmediate(2);
    Frames(60);  // the roster wakes its guards after 0.7 s
    ef::GameObject* guard = engine->Find("Lobby Guard");
    ASSERT_NE(guard, nullptr) << "level 2 has no guard named Lobby Guard";
    auto* attack = engine->FindObjectOfType<game::PlayerAttackBehaviour>();
    auto* slap = engine->FindObjectOfType<game::PlayerDamageTrigger>();
    ASSERT_NE(attack, nullptr);
    ASSERT_NE(slap, nullptr);

    // Drag toward the guard: the screen's up is north (+z), its right east (+x).
    ef::Vector3 to = guard->GetTransform()->GetPosition() - Head();
    ef::Vector2 drag = glm::normalize(ef::Vector2(to.x, to.z)) * 300.0f;
    Finger(ef::PointerPhase::Down, 540, 600);
    Finger(ef::PointerPhase::Move, 540 + drag.x, 600 + drag.y);
    bool slapped = false, boxLive = false;
    for (int i = 0; i < 480 && !boxLive; ++i) {
        Frames(1);
        if (!slapped && attack->IsAttacking()) Finger(ef::PointerPhase::Up, 540 + drag.x, 600 + drag.y);
        slapped = slapped || attack->IsAttacking();
        boxLive = boxLive || slap->IsActive();
    }
    EXPECT_TRUE(slapped) << "the head stopped " << glm::length(guard->GetTransform()->GetPosition() - Head())
                         << " m from the guard";
    EXPECT_TRUE(boxLive) << "the slap clip switches the damage box on";
    EXPECT_EQ(game::Player::Instance()->CurrentHealth(), 2);
    EXPECT_FALSE(AnyErrors());
}

}  // namespace
