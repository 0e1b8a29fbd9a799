// The shipped levels' guards, loaded from their scene files as the game does: after the
// start delay every guard is in the roster, alive, on the navigation mesh, armed as the
// level says and with its bones laid out for the ragdoll.
#include "game/game_controller/GameControllerFixture.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/SceneLoader.h"
#include "game/ai/AIStatesManager.h"
#include "game/ai/AlertSymbolSprite.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyTypeSelector.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/ai/RagdolledBone.h"
#include "game/ai/TargetPositionInfo.h"

namespace {

using game::EnemiesManager;
using game::EnemyWeaponType;
using game::PatrolingEnemy;

class GuardLevels : public gctest::GameControllerTest {
protected:
    // The base set-up has to run first, since the engine it provides is used on the next line.
    // Installing the build list is what lets the tests load levels by number.
    void SetUp() override {
        GameControllerTest::SetUp();
        ef::SceneLoader::InstallBuild(*engine, ef::Paths::Asset("scenes/build.json"));
    }
};

TEST_F(GuardLevels, EveryGuardStandsArmedOnTheMeshAfterTheStartDelay) {
    struct Case {
        int level;
        std::vector<std::pair<std::string, EnemyWeaponType>> guards;
    };
    // Guards are matched by index against the roster, so each list must follow the roster's order
    // as well as its names. Adding or reordering guards in a level means changing this table too.
    const std::vector<Case> cases{
        {2, {{"Lobby Guard", EnemyWeaponType::Pistol}, {"Office Guard", EnemyWeaponType::Shotgun},
             {"Patrol Guard", EnemyWeaponType::Pistol}}},
        {3, {{"Loop Guard", EnemyWeaponType::Pistol}, {"Patrol Guard", EnemyWeaponType::Shotgun},
             {"Corridor Guard", EnemyWeaponType::Shotgun}}}};
    // Both levels are loaded in turn into the same engine, so the second pass also shows that the
    // roster holds only the new level's guards. The roster is fetched again after each load for
    // that reason.
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        engine->LoadSceneImmediate(c.level);
        Frames(300);
        EnemiesManager* roster = EnemiesManager::Instance();
        ASSERT_NE(roster, nullptr);
        // An assertion, because the loop below indexes the roster by the table's size.
        ASSERT_EQ(roster->AliveEnemies().size(), c.guards.size());
        for (size_t i = 0; i < c.guards.size(); ++i) {
            PatrolingEnemy* guard = roster->AliveEnemies()[i].Get();
            ASSERT_NE(guard, nullptr);
            SCOPED_TRACE(guard->GetGameObject()->GetName());
            EXPECT_EQ(guard->GetGameObject()->GetName(), c.guards[i].first);
            EXPECT_TRUE(guard->IsAlive());
            EXPECT_TRUE(guard->GetComponent<ef::NavMeshAgent>()->IsOnNavMesh());
            auto* selector = guard->GetComponent<game::EnemyTypeSelector>();
            EXPECT_EQ(selector->WeaponType(), c.guards[i].second);
            // Counts the weapon pieces that are really visible: a piece under an inactive parent
            // does not count. Zero means empty hands, two or more means that the unused guns were
            // not hidden.
            int shown = 0;
            for (const auto& gun : guard->_weapons) shown += gun->GetGameObject()->ActiveInHierarchy() ? 1 : 0;
            EXPECT_EQ(shown, 1) << "exactly one gun in the hands";
            // Accepts heights from 0.85 to 1.05, which presumes that the guards stand on a floor
            // at height 0.
            EXPECT_NEAR(guard->Postion().y, 0.95f, 0.1f) << "the hips float or sink";
            for (auto* bone : guard->GetGameObject()->GetComponentsInChildren<game::RagdolledBone>()) {
                ef::Collider* collider = bone->GetGameObject()->GetComponent<ef::Collider>();
                ASSERT_NE(collider, nullptr) << bone->GetGameObject()->GetName();
                EXPECT_TRUE(collider->IsTrigger()) << "a living guard's bones are kinematic triggers";
            }
        }
    }
    // Checked once after the loop, so an error logged while either level loads or runs fails the
    // test.
    EXPECT_FALSE(AnyErrors());
}

TEST_F(GuardLevels, AnAlertedGuardShowsItsSymbolAsAPictureTurnedToTheCamera) {
    engine->LoadSceneImmediate(2);
    Frames(60);
    ef::GameObject* guard = engine->Find("Lobby Guard");
    ASSERT_NE(guard, nullptr);
    ef::Transform* symbols = guard->GetTransform()->Find("Alert Symbols");
    ASSERT_NE(symbols, nullptr);
    // The symbols are looked up while still inactive, so this needs a child search that does not
    // skip inactive objects.
    ef::GameObject* attention = symbols->Find("Attention Symbol")->GetGameObject();
    ef::GameObject* alarm = symbols->Find("Alarm Symbol")->GetGameObject();
    EXPECT_FALSE(attention->ActiveSelf()) << "a calm guard shows nothing";
    EXPECT_FALSE(alarm->ActiveSelf());

    // An alarm sends the guard to check, an attentive state: the question mark shows.
    guard->GetComponentInChildren<game::AIStatesManager>()->ForceGoingToCheckState(game::TargetPositionInfo({0, 0, 0}));
    // The state change reaches the symbols through the frame updates, so a couple of frames must
    // pass before they are checked.
    Frames(2);
    EXPECT_TRUE(attention->ActiveSelf());
    EXPECT_FALSE(alarm->ActiveSelf());
    // Takes the texture from the shared material. The comparisons below therefore need Picture to
    // give the same texture for a shape on each call, not a fresh copy.
    auto picture = [](ef::GameObject* symbol) {
        return symbol->GetComponentInChildren<ef::Renderer>(true)->GetSharedMaterial()->GetMainTexture();
    };
    EXPECT_EQ(picture(attention), game::AlertSymbolSprite::Picture(game::AlertSymbolShape::Question));
    // A symbol gets its picture when first shown, as the display shows the alarm's.
    alarm->SetActive(true);
    // No frame runs between the activation and this check, so the picture has to be assigned
    // during activation itself.
    EXPECT_EQ(picture(alarm), game::AlertSymbolSprite::Picture(game::AlertSymbolShape::Exclamation));
    ASSERT_NE(ef::Camera::Main(), nullptr);
    // For unit vectors a dot product above 0.9999 means less than about 0.8 degrees between them.
    // The symbol's forward points the same way as the camera's, not back at it.
    EXPECT_GT(glm::dot(symbols->Forward(), ef::Camera::Main()->GetTransform()->Forward()), 0.9999f)
        << "the picture lies parallel to the screen";
    EXPECT_GT(symbols->GetPosition().y, 2.3f) << "above the head";

    // The walking guard's own body bobs: its animator poses the guard, not a symbol.
    ef::GameObject* walker = engine->Find("Patrol Guard");
    ASSERT_NE(walker, nullptr);
    ef::Transform* body = walker->GetTransform()->Find("Body");
    // Starting beyond any real height makes the first sample set both bounds.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // The local height is used so that the guard's own travel through the level does not count
        // as bobbing; only movement relative to its root widens the range.
        low = std::min(low, body->GetLocalPosition().y);
        high = std::max(high, body->GetLocalPosition().y);
    }
    EXPECT_GT(high - low, 0.01f);
}

}  // namespace
