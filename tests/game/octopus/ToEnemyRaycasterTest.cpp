// The head's forward ray (the throw target) and the two line-of-sight tests before a grab.
#include <gmock/gmock.h>

#include "CombatFixture.h"
#include "game/octopus/ToEnemyRaycaster.h"

using namespace octotest;

namespace {


// The ray object stands ten metres behind the origin and looks along +z, so a test gives distances
// with Ahead and reads what was announced from seen. The list only grows, so tests clear it before
// a new phase.
class EnemyRay : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Build();
        auto* go = ef::GameObject::Create("Ray");
        go->GetTransform()->SetPosition({0, 0, -10});  // out of the octopus's way, facing +z
        ray = go->AddComponent<game::ToEnemyRaycaster>();
        // The forward mask also holds props and the guards' trigger layer; the visibility mask
        // below leaves both out.
        ray->_detectLayer = (1 << Wall) | (1 << Prop) | (1 << Bone) | (1 << Body) | (1 << GuardTriggerLayer);
        ray->_detectVisibleLayer = (1 << Wall) | (1 << Bone) | (1 << Body);
        ray->_maxDistance = 8;
        ray->EnemyInFront().Subscribe([this](game::Character* c) { seen.push_back(c); });
    }
    // Ahead(4) is z = -6, on the ray's own line.
    ef::Vector3 Ahead(float metres) const { return {0, 0, -10 + metres}; }

    game::ToEnemyRaycaster* ray = nullptr;
    std::vector<game::Character*> seen;
};

TEST_F(EnemyRay, TheForwardRayReportsTheEnemyAheadEveryStepWhileActive) {
    FakeGuard* guard = MakeGuard("Guard", Ahead(4));
    Steps(3);
    // Three steps must give exactly three entries, so a missing or doubled report fails too.
    EXPECT_EQ(seen, std::vector<game::Character*>(3, AsCharacter(guard)));

    ray->SetActive(false);
    seen.clear();
    Steps(3);
    EXPECT_TRUE(seen.empty()) << "switched off while the tentacle is pulled back";

    ray->SetActive(true);
    ef::Object::Destroy(guard->GetGameObject());
    FakePrison* prison = MakePrison(Ahead(5));
    Steps(1);
    // The step after the swap is run and dropped, so the list compared below holds one step's
    // report of the prison alone.
    seen.clear();
    Steps(1);
    EXPECT_EQ(seen, std::vector<game::Character*>{prison->AsCharacter()}) << "the prison is an enemy too";

    Box("Wall", Ahead(2), {3, 3, 0.2f}, Wall);
    seen.clear();
    Steps(2);
    EXPECT_TRUE(seen.empty()) << "nothing behind a wall";
}

TEST_F(EnemyRay, NothingIsReportedBeyondTheRayOrForWhatIsNoEnemy) {
    MakeGuard("Far Guard", Ahead(9));
    // Three metres to the side, the chair spans x 2.5 to 3.5 and the ray at x = 0 misses it; the
    // guard at 9 m is past the 8 m reach.
    Box("Chair", Ahead(3) + ef::Vector3(3, 0, 0), {1, 1, 1}, Prop);
    Steps(3);
    EXPECT_TRUE(seen.empty());
    Box("Chair", Ahead(3), {1, 1, 1}, Prop);
    Steps(2);
    EXPECT_TRUE(seen.empty()) << "a prop in line is hit but is no enemy";
}

TEST_F(EnemyRay, AGuardIsInSightWhenAnyGuardsBodyIsFirstOnTheWay) {
    FakeGuard* back = MakeGuard("Back", Ahead(5));
    FakeGuard* front = MakeGuard("Front", Ahead(3));
    Steps(1);
    EXPECT_TRUE(ray->CheckVisible(AsCharacter(back))) << "the guard in front hides it, but is a guard";
    EXPECT_TRUE(ray->CheckVisible(AsCharacter(front)));

    Box("Wall", Ahead(2), {3, 3, 0.2f}, Wall);
    EXPECT_FALSE(ray->CheckVisible(AsCharacter(front)));
    // The cast picks the overload, since a bare nullptr fits both the character and the collider
    // version.
    EXPECT_FALSE(ray->CheckVisible(static_cast<game::Character*>(nullptr)));
}

TEST_F(EnemyRay, APropIsInSightOnlyWhenItIsTheFirstThingHit) {
    auto* chair = Box("Chair", Ahead(3) + ef::Vector3(2, 0, 0), {1, 1, 1}, Prop)->GetComponent<ef::BoxCollider>();
    auto* desk = Box("Desk", Ahead(3) + ef::Vector3(-2, 0, 0), {1, 1, 1}, Prop)->GetComponent<ef::BoxCollider>();
    // The desk is at (-2, 3) from the ray and the cabinet at (-1, 1.5), exactly on the line
    // between them.
    Box("Cabinet", Ahead(1.5f) + ef::Vector3(-1, 0, 0), {0.6f, 1, 0.6f}, Prop);  // half-way to the desk
    Steps(1);
    EXPECT_TRUE(ray->CheckVisible(chair));
    EXPECT_FALSE(ray->CheckVisible(desk)) << "another prop stands before it";
    EXPECT_FALSE(ray->CheckVisible(static_cast<ef::Collider*>(nullptr)));
}

}  // namespace
