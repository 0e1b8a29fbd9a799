// The shipped levels' octopus as the guards meet it: a target at full health that hides
// at home and shows once it crawls out, and a head that grabs the calm guard it reaches and flings it.
#include "game/game_controller/ShippedLevelFixture.h"
#include "engine/core/Input.h"
#include "engine/serialize/SceneLoader.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/octopus/FormGenerator.h"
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

    /// The crawled-out tentacle has its upper side and its underside, and its renderer a
    /// material for each, so the skin's top and bottom both show and no side is left undrawn.
    void ExpectBothSidesOfTheTentacleDrawn() {
        auto* generator = engine->FindObjectOfType<game::FormGenerator>();
        ASSERT_NE(generator, nullptr);
        ASSERT_NE(generator->GetMesh(), nullptr);
        const ef::Mesh& mesh = *generator->GetMesh();
        ASSERT_EQ(mesh.SubMeshCount(), 2);
        EXPECT_FALSE(mesh.GetTriangles(game::RingStripMesh::UpperSide).empty());
        EXPECT_FALSE(mesh.GetTriangles(game::RingStripMesh::Underside).empty());
        auto* renderer = generator->GetGameObject()->GetComponent<ef::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const auto& materials = renderer->GetSharedMaterials();
        ASSERT_GE(materials.size(), 2u) << "a submesh without a material slot is not drawn";
        EXPECT_NE(materials[0], nullptr);
        EXPECT_NE(materials[1], nullptr);
    }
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
        ExpectBothSidesOfTheTentacleDrawn();
        EXPECT_FALSE(AnyErrors());
    }
}

TEST_F(OctopusInLevel, TheHeadGrabsTheCalmGuardItReachesInLevelTwoAndItsBodyCountsWhenFlung) {
    engine->LoadSceneImmediate(2);
    Frames(60);  // the roster wakes its guards after 0.7 s
    ef::GameObject* guard = engine->Find("Lobby Guard");
    ASSERT_NE(guard, nullptr) << "level 2 has no guard named Lobby Guard";
    auto* enemy = guard->GetComponent<game::PatrolingEnemy>();
    auto* attack = engine->FindObjectOfType<game::PlayerAttackBehaviour>();
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(attack, nullptr);

    // Drag toward the guard: the screen's up is north (+z), its right east (+x).
    ef::Vector3 to = guard->GetTransform()->GetPosition() - Head();
    ef::Vector2 drag = glm::normalize(ef::Vector2(to.x, to.z)) * 300.0f;
    Finger(ef::PointerPhase::Down, 540, 600);
    Finger(ef::PointerPhase::Move, 540 + drag.x, 600 + drag.y);
    bool carried = false;
    for (int i = 0; i < 480 && !carried; ++i) {
        Frames(1);
        carried = !enemy->IsAlive();
    }
    Finger(ef::PointerPhase::Up, 540 + drag.x, 600 + drag.y);
    ASSERT_TRUE(carried) << "the head stopped " << glm::length(guard->GetTransform()->GetPosition() - Head())
                         << " m from the guard";
    EXPECT_FALSE(enemy->IsAlive()) << "a grabbed guard dies at once";
    EXPECT_FALSE(enemy->DamageIsAplayed()) << "the kill counts only when the body strikes";
    Frames(30);
    ef::Transform* octopus = attack->GetTransform();
    while (octopus->GetParent()) octopus = octopus->GetParent();
    EXPECT_TRUE(guard->GetTransform()->IsChildOf(octopus)) << "the body rides the tentacle's grab point";

    // No other guard in line: the body is flung straight ahead and counts when it lands.
    for (int i = 0; i < 600 && !enemy->DamageIsAplayed(); ++i) Frames(1);
    EXPECT_TRUE(enemy->DamageIsAplayed()) << "the flung body never struck the floor or a wall";
    EXPECT_FALSE(guard->GetTransform()->IsChildOf(octopus)) << "the hand let the body go";
    EXPECT_FALSE(AnyErrors());
}

}  // namespace
