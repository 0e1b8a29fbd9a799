// Office props as weapons: grabbed from the floor, thrown at a guard (the guard dies
// once and the prop breaks into its pieces), landing untouched and grabbable again, and
// the blink that marks an untouched prop. Destructible scenery shatters once.
#include "../ai/FightFixture.h"

#include "engine/core/StateDump.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/level/BlinkRenderer.h"
#include "game/level/Destructable.h"
#include "game/level/EnemyKiller.h"
#include "game/level/GrabbedObject.h"

namespace aitest {
namespace {

using game::GrabbedObject;

// Props come from the real prefab files, so these tests check the prefabs' wiring as well as the
// code.
class Props : public FightTest {
protected:
    // The kind is the file name: "Chair" loads prefabs/props/Chair.json. A failed load is reported
    // with EXPECT, because the fatal ASSERT cannot be used in a function that returns a value; the
    // caller gets null.
    GrabbedObject* PlaceProp(const std::string& kind, ef::Vector3 position) {
        const std::string path = "prefabs/props/" + kind + ".json";
        ef::GameObject* prop = ef::SceneLoader::InstantiatePrefab(path);
        EXPECT_NE(prop, nullptr) << path;
        if (!prop) return nullptr;
        prop->GetTransform()->SetPosition(position);
        return prop->GetComponent<GrabbedObject>();
    }
    /// Grabs `prop` with the hand and holds it for half a second.
    void Hold(GrabbedObject* prop) {
        prop->Grab(hand, true);
        Run(0.5f);
    }
    // Counts whole lines equal to the text, not lines that merely contain it.
    int Logged(const std::string& line) const { return static_cast<int>(std::count(logs.begin(), logs.end(), line)); }
    static nlohmann::json PropsDump() { return ef::StateDump::Collect("props"); }
};

TEST_F(Props, APropThrownAtAGuardKillsHimOnceAndBreaksIntoItsPieces) {
    // The three kinds run one after another in the same scene, so kills are compared with the
    // count before each throw, while the log and dump totals at the end cover all three.
    for (const char* kind : {"Chair", "Safe", "WaterCooler"}) {
        SCOPED_TRACE(kind);
        game::PatrolingEnemy* guard = PlaceGuard(std::string("Guard ") + kind, {0, 0, 8});
        GrabbedObject* prop = PlaceProp(kind, {0, 0, 1});
        const int killsBefore = Kills();
        Run(0.3f);
        Hold(prop);
        EXPECT_EQ(prop->GetTransform()->GetParent(), hand) << "the prop rides the grab point";
        // Taken before the throw, as the push is judged by how far z grew; the prop starts near z
        // = 1 and the guard stands at z = 8, so away means a larger z.
        const float guardZ = guard->Postion().z;
        prop->Throw(guard->GetTransform());
        ASSERT_TRUE(RunUntil(3, [&] { return prop->IsBroken(); })) << "the prop never struck";
        EXPECT_FALSE(guard->IsAlive());
        EXPECT_EQ(Kills(), killsBefore + 1);
        EXPECT_FALSE(prop->GetGameObject()->ActiveSelf()) << "the whole prop goes";
        // The pieces have to leave the prop for the trash node: children of an inactive object are
        // not active in the hierarchy, so they would vanish along with the whole prop.
        for (const auto& piece : prop->_selectedExplosed._bodies) {
            EXPECT_TRUE(piece->GetGameObject()->ActiveInHierarchy());
            EXPECT_EQ(piece->GetTransform()->GetParent(), game::TrashCollector::Node());
        }
        ef::ParticleSystem* dust = prop->_dustEffect.Get();
        ASSERT_NE(dust, nullptr) << "the prefab has no dust";
        EXPECT_TRUE(dust->GetGameObject()->ActiveInHierarchy()) << "the dust went with the hidden prop";
        EXPECT_TRUE(dust->IsPlaying());
        EXPECT_LT(glm::distance(dust->GetTransform()->GetPosition(), prop->GetTransform()->GetPosition()), 1.5f)
            << "the dust puffs where the prop broke";
        // Leaves time for the broken prop or its pieces to touch the guard again, which must not
        // count as another kill.
        Run(1.5f);
        EXPECT_EQ(Kills(), killsBefore + 1) << "one strike, one kill";
        EXPECT_GT(guard->Postion().z, guardZ) << "the guard is pushed away from the throw's start";
    }
    EXPECT_EQ(Logged(game::EnemyKiller::EnemyHitMessage), 3);
    EXPECT_EQ(PropsDump(), (nlohmann::json{{"total", 3}, {"whole", 0}, {"broken", 3}}));
    // Only errors that mention GrabbedObject fail the test; other logged errors are let through
    // here.
    for (const auto& error : errors)
        EXPECT_EQ(error.find("GrabbedObject"), std::string::npos) << error;
}

TEST_F(Props, EveryKindCarriesItsModelPiecesAndDustUnderItsOwnKind) {
    // The order must follow the values of GrabObjectType, because the index is cast to it below:
    // "Chair" at index 1 has to be the type with value 1. A new kind needs its name here and a
    // higher loop bound.
    const char* kinds[] = {"Bamboo", "Chair", "Ficus", "Printer", "Safe", "Wardrobe", "WaterCooler"};
    for (int kind = 0; kind < 7; ++kind) {
        SCOPED_TRACE(kinds[kind]);
        // Two units apart along x, so the seven props do not pile up; the sixth, for example,
        // stands at x = 10.
        GrabbedObject* prop = PlaceProp(kinds[kind], {kind * 2.0f, 0, 1});
        ASSERT_NE(prop, nullptr);
        const auto type = static_cast<game::GrabObjectType>(kind);
        EXPECT_EQ(prop->GetGrabObjectType(), type);
        ASSERT_TRUE(prop->_typeRendererPeirs.ContainsKey(type));
        EXPECT_EQ(prop->_typeRendererPeirs[type], prop->_renderer) << "the kind's model is not the one shown";
        ASSERT_TRUE(prop->_typeRendererPeirsDestroyed.ContainsKey(type));
        EXPECT_EQ(prop->_typeRendererPeirsDestroyed[type]._bodies, prop->_selectedExplosed._bodies);
        EXPECT_GE(prop->_selectedExplosed._bodies.size(), 4u) << "too few pieces to read as broken";
        ASSERT_NE(prop->_dustEffect.Get(), nullptr);
        EXPECT_FALSE(prop->_dustEffect->GetGameObject()->ActiveSelf()) << "dust shown before the break";
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Props, APropLandingUntouchedFallsForwardAndCanBeGrabbedAgainASecondLater) {
    GrabbedObject* prop = PlaceProp("Printer", {0, 0, 1});
    // A bare transform with no collider, set below the floor level, gives the throw a target that
    // nothing can be struck at.
    auto* spot = ef::GameObject::Create("Empty Spot")->GetTransform();
    spot->SetPosition({0, -1, 6});
    Run(0.3f);
    Hold(prop);
    prop->Throw(spot);
    EXPECT_FALSE(prop->IsIdle());
    // The change of layer marks the end of the arc, and the one-second wait is measured from here.
    ASSERT_TRUE(RunUntil(2, [&] { return prop->GetGameObject()->GetLayer() == GrabbedObject::LandedLayer; }))
        << "the arc never ended";
    Run(0.5f);
    EXPECT_FALSE(prop->IsIdle()) << "not grabbable while it still falls";
    // Together with the half second above this makes 1.1 seconds since landing, just past the
    // wait.
    Run(0.6f);
    EXPECT_TRUE(prop->IsIdle());
    EXPECT_EQ(prop->GetGameObject()->GetLayer(), GrabbedObject::IdleLayer) << "back where the grab trigger offers it";
    EXPECT_FALSE(prop->IsBroken());
    Hold(prop);
    EXPECT_TRUE(prop->IsGrabbed());
    EXPECT_EQ(prop->GetTransform()->GetParent(), hand);
}

TEST_F(Props, APropGrabbedAgainWhileFallingAfterAPushStaysInTheHand) {
    GrabbedObject* prop = PlaceProp("Bamboo", {0, 0, 1});
    Run(0.3f);
    Hold(prop);
    prop->Push({0, 2, 4});
    // Half of the one-second return to idle has passed when the hand takes the prop again.
    Run(0.5f);
    prop->Grab(hand, true);  // cancels the pending return to idle
    // Runs to 1.5 seconds after the push. Had the return not been cancelled, it would have fallen
    // due in this span and made a held prop idle.
    Run(1.0f);
    EXPECT_FALSE(prop->IsIdle());
    EXPECT_TRUE(prop->IsGrabbed());
    prop->Push({0, 0, 3});
    Run(1.1f);
    EXPECT_TRUE(prop->IsIdle()) << "a pushed prop is grabbable a second after the push";
}

TEST_F(Props, AnUntouchedPropBlinksFromFourSecondsOnAndStopsForGoodAtTheFirstGrab) {
    GrabbedObject* prop = PlaceProp("Chair", {0, 0, 1});  // a black seat: the pulse shows
    auto* blink = prop->GetComponent<game::BlinkRenderer>();
    // The random start delay is set to zero and the blink restarted, so that the four seconds are
    // counted from here and the timing is the same on every run.
    blink->_randomizeBlinkStartDelay = {0, 0};
    blink->StopBlink();
    blink->StartBlink();
    auto* renderer = prop->_renderer.Get();
    // Kept as a copy to compare with, since the pulse changes the colour seen through the
    // renderer.
    const ef::Color own = renderer->GetMaterials()[0]->GetColor();
    Run(3.9f);
    EXPECT_EQ(renderer->GetMaterials()[0]->GetColor(), own) << "pulsed before four seconds";
    // Watches the green channel for a rise of more than 0.2 within a second, which needs a prop
    // colour dark enough to leave that room.
    bool whitened = RunUntil(1.0f, [&] { return renderer->GetMaterials()[0]->GetColor().g > own.g + 0.2f; });
    EXPECT_TRUE(whitened) << "no pulse towards white";
    prop->Grab(hand, true);
    // No frame runs between the grab and this check, so Grab itself has to restore the colour.
    EXPECT_EQ(renderer->GetMaterials()[0]->GetColor(), own) << "the prop's own colour comes back";
    // Longer than the four-second wait plus the second in which the pulse showed, so a blink that
    // had been restarted would have had time to begin.
    Run(6);
    EXPECT_EQ(renderer->GetMaterials()[0]->GetColor(), own) << "it blinked again after the grab";
}

class Destructibles : public FightTest {
protected:
    /// A partition with `pieces` hidden piece bodies round its centre at (0, 1, 4).
    game::Destructable* MakePartition(bool destructable, bool obstacle, int pieces = 4) {
        engine->BeginWakeBatch();  // the fields are set before the partition wakes
        auto* go = ef::GameObject::Create("Partition");
        go->GetTransform()->SetPosition({0, 1, 4});
        go->AddComponent<ef::BoxCollider>()->SetSize({2, 2, 0.2f});
        for (int i = 0; i < pieces; ++i) {
            auto* piece = ef::GameObject::Create("Piece", go->GetTransform());
            // Fills a two-by-two grid: piece 0 is upper left, 1 upper right, 2 lower left and 3
            // lower right. Pieces past the fourth would land on the lower two places again.
            piece->GetTransform()->SetLocalPosition({i % 2 ? 0.5f : -0.5f, i < 2 ? 0.5f : -0.5f, 0});
            piece->AddComponent<ef::BoxCollider>()->SetSize({0.9f, 0.9f, 0.2f});
            // Without gravity the upper pieces are not pulled down towards the centre, which would
            // blur the outward check.
            piece->AddComponent<ef::Rigidbody>()->SetUseGravity(false);
        }
        auto* dust = ef::GameObject::Create("Dust", go->GetTransform());
        // Hidden before the particle system is added, so the dust showing later can only come from
        // the shattering.
        dust->SetActive(false);
        auto* d = go->AddComponent<game::Destructable>();
        d->_isDestructable = destructable;
        d->_isObstacle = obstacle;
        d->_dustEffect = dust->AddComponent<ef::ParticleSystem>();
        engine->EndWakeBatch({go});
        return d;
    }
    /// A body tagged `tag` flying into the partition.
    void Fling(const std::string& tag, float x) {
        auto* go = ef::GameObject::Create("Thrown");
        go->SetTag(tag);
        // The box's front starts at z = 2.7 and the partition's face is at 3.9, so at speed 6
        // contact comes after about 0.2 seconds, well inside the waits used by the tests.
        go->GetTransform()->SetPosition({x, 1, 2.5f});
        go->AddComponent<ef::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        auto* body = go->AddComponent<ef::Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity({0, 0, 6});
    }
};

TEST_F(Destructibles, ADestructerShattersThePartitionOnceWithPiecesFlyingOutward) {
    game::Destructable* partition = MakePartition(true, true);
    EXPECT_EQ(partition->GetGameObject()->GetLayer(), 16);
    for (const auto& piece : partition->Bodies()) EXPECT_FALSE(piece->GetGameObject()->ActiveSelf());
    // The two bodies fly at x = -0.6 and 0.6, so the first, stopped at the partition, is not in
    // the way of the second.
    Fling("Untagged", -0.6f);
    Run(0.5f);
    EXPECT_FALSE(partition->IsDestructed()) << "only what is tagged Destructer shatters it";
    Fling(game::Destructable::DestructerTag, 0.6f);
    ASSERT_TRUE(RunUntil(1, [&] { return partition->IsDestructed(); }));
    EXPECT_FALSE(partition->GetGameObject()->ActiveSelf());
    for (const auto& piece : partition->Bodies()) {
        EXPECT_TRUE(piece->GetGameObject()->ActiveSelf());
        EXPECT_EQ(piece->GetGameObject()->GetLayer(), 18);
        // Measured from the partition's centre as set in MakePartition; a positive dot product
        // means the piece moves away from it.
        const ef::Vector3 out = piece->GetTransform()->GetPosition() - ef::Vector3(0, 1, 4);
        EXPECT_GT(glm::dot(piece->GetVelocity(), out), 0.0f) << "a piece flew inward";
    }
    ef::ParticleSystem* dust = partition->_dustEffect.Get();
    EXPECT_TRUE(dust->GetGameObject()->ActiveInHierarchy() && dust->IsPlaying()) << "no dust where it shattered";
    // Called directly, since the hidden partition can no longer be struck.
    partition->Destruct();  // a second call shatters nothing more
    EXPECT_EQ(partition->Bodies().size(), 4u);
}

TEST_F(Destructibles, AnObstacleThatCannotShatterBlocksOnLayerSixAndStaysWhole) {
    game::Destructable* wall = MakePartition(false, true);
    EXPECT_EQ(wall->GetGameObject()->GetLayer(), 6);
    Fling(game::Destructable::DestructerTag, 0);
    // Far longer than the flight to the wall, so the tagged body has hit it by the time of the
    // checks.
    Run(1);
    EXPECT_FALSE(wall->IsDestructed());
    EXPECT_TRUE(wall->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace aitest
