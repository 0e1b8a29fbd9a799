// Cloning object trees: deep copy, references remapped inside the tree, kept outside it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

using namespace ef;
using namespace coretest;

namespace {

// A value with its own Reflect and a vector inside, so a clone has to copy a nested value and its
// list, not just flat fields.
struct CloneStats {
    float speed = 0;
    std::vector<int> levels;
    static void Reflect(ValueBuilder<CloneStats>& b) { b.Field("speed", &CloneStats::speed).Field("levels", &CloneStats::levels); }
};

enum class CloneMood { Calm, Alert, Chasing };

// Carries one reflected field for each kind of data a clone must handle: plain values, an enum, a
// nested value, a list of references, and single references to an object, a transform and
// components.
class CloneHolder : public Behaviour {
    EF_COMPONENT(CloneHolder, Behaviour)
public:
    static void Reflect(TypeBuilder<CloneHolder>& t) {
        t.Field("number", &CloneHolder::number)
            .Field("text", &CloneHolder::text)
            .Field("offset", &CloneHolder::offset)
            .Field("turn", &CloneHolder::turn)
            .Field("tint", &CloneHolder::tint)
            .Field("mood", &CloneHolder::mood)
            .Field("stats", &CloneHolder::stats)
            .Field("targets", &CloneHolder::targets)
            .Field("other", &CloneHolder::other)
            .Field("peer", &CloneHolder::peer)
            .Field("pivot", &CloneHolder::pivot)
            .Field("probe", &CloneHolder::probe);
    }
    float number = 0;
    std::string text;
    Vector3 offset{0};
    Quaternion turn = QuaternionIdentity;
    Color tint = Color::White();
    CloneMood mood = CloneMood::Calm;
    CloneStats stats;
    std::vector<Ref<GameObject>> targets;
    Ref<GameObject> other;
    Ref<CloneHolder> peer;
    Ref<Transform> pivot;
    Ref<Probe> probe;
    // Left out of Reflect, so a clone keeps the default 0 even when the original holds another
    // number.
    int notReflected = 0;
};
EF_REGISTER_COMPONENT(CloneHolder)

GameObject* Child(GameObject* go, const std::string& path) {
    // The path is relative to go, with a slash per level, as in "Arm/Hand". A missing child gives
    // null, which the caller's ASSERT_TRUE reports before anything is dereferenced.
    Transform* t = go->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

}  // namespace

TEST(Instantiate, CopiesTheTreeRemapsInnerReferencesAndKeepsOuterOnes) {
    Engine engine;
    GameObject* outside = GameObject::Create("Outside");
    GameObject* rig = GameObject::Create("Rig");
    GameObject* arm = GameObject::Create("Arm", rig->GetTransform());
    GameObject* hand = GameObject::Create("Hand", arm->GetTransform());
    GameObject* off = GameObject::Create("Off", rig->GetTransform());
    // Off is still active here, so the original Probe logs its Awake as "Off.Awake" before the
    // label is set. A later "off.Awake" could therefore come only from the clone, which carries
    // the label.
    off->AddComponent<Probe>()->label = "off";
    off->SetActive(false);

    auto* root = rig->AddComponent<CloneHolder>();
    auto* rootProbe = rig->AddComponent<Probe>();
    auto* armHolder = arm->AddComponent<CloneHolder>();
    root->number = 2.5f;
    root->text = "octopus";
    root->offset = {1, -2, 3};
    root->turn = Math::Euler(10, 20, 30);
    root->tint = Color(0.1f, 0.2f, 0.3f, 0.4f);
    root->mood = CloneMood::Chasing;
    root->stats = {7.5f, {1, 2, 3}};
    root->notReflected = 9;
    root->other = Ref<GameObject>(hand);
    root->peer = Ref<CloneHolder>(armHolder);
    root->pivot = Ref<Transform>(hand->GetTransform());
    root->probe = Ref<Probe>(rootProbe);
    // The three cases a reference list can hold: a target inside the tree, one outside it, and an
    // empty reference that must stay empty and keep its place.
    root->targets = {Ref<GameObject>(arm), Ref<GameObject>(outside), Ref<GameObject>()};
    armHolder->other = Ref<GameObject>(outside);
    // Root and arm now point at each other. Neither copy can get its final reference until the
    // other copy exists, so copying and remapping in a single pass would miss one of them.
    armHolder->peer = Ref<CloneHolder>(root);
    arm->SetLayer(6);
    arm->SetTag("Limb");
    hand->GetTransform()->SetLocalPosition({0, 0, 2});
    hand->GetTransform()->SetLocalScale({2, 2, 2});
    // Drops the hooks logged while the originals were built, so the check on "off.Awake" below
    // sees only what cloning caused.
    Calls().clear();

    GameObject* copy = Object::Instantiate(rig);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, rig);
    // The suffix goes on the root alone: the lookups below find the copied children under their
    // old names.
    EXPECT_EQ(copy->GetName(), "Rig(Clone)");
    GameObject* copyArm = Child(copy, "Arm");
    GameObject* copyHand = Child(copy, "Arm/Hand");
    GameObject* copyOff = Child(copy, "Off");
    ASSERT_TRUE(copyArm && copyHand && copyOff);
    EXPECT_NE(copyArm, arm);
    // Counts direct children only: Arm and Off. Hand sits one level deeper, under Arm.
    EXPECT_EQ(copy->GetTransform()->ChildCount(), 2);
    EXPECT_EQ(copyArm->GetLayer(), 6);
    EXPECT_EQ(copyArm->GetTag(), "Limb");
    EXPECT_EQ(copyHand->GetTransform()->GetLocalPosition(), Vector3(0, 0, 2));
    EXPECT_EQ(copyHand->GetTransform()->GetLocalScale(), Vector3(2, 2, 2));

    auto* c = copy->GetComponent<CloneHolder>();
    auto* ca = copyArm->GetComponent<CloneHolder>();
    ASSERT_TRUE(c && ca);
    // Inside the tree: the copies.
    EXPECT_EQ(c->other.Get(), copyHand);
    EXPECT_EQ(c->peer.Get(), ca);
    EXPECT_EQ(c->pivot.Get(), copyHand->GetTransform());
    EXPECT_EQ(c->probe.Get(), copy->GetComponent<Probe>());
    EXPECT_EQ(ca->peer.Get(), c);
    ASSERT_EQ(c->targets.size(), 3u);
    EXPECT_EQ(c->targets[0].Get(), copyArm);
    // Outside the tree: the same objects.
    EXPECT_EQ(c->targets[1].Get(), outside);
    EXPECT_EQ(c->targets[2].Get(), nullptr);
    EXPECT_EQ(ca->other.Get(), outside);
    // Values.
    EXPECT_EQ(c->number, 2.5f);
    EXPECT_EQ(c->text, "octopus");
    EXPECT_EQ(c->offset, Vector3(1, -2, 3));
    // Compared as an angle between rotations, so small rounding in the quaternion parts does not
    // fail the test.
    EXPECT_LT(Math::Angle(c->turn, root->turn), 0.01f);
    EXPECT_EQ(c->tint, root->tint);
    EXPECT_EQ(c->mood, CloneMood::Chasing);
    EXPECT_EQ(c->stats.speed, 7.5f);
    EXPECT_THAT(c->stats.levels, ::testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(c->notReflected, 0) << "only reflected fields are copied";
    // The original is untouched.
    EXPECT_EQ(root->other.Get(), hand);
    EXPECT_EQ(armHolder->peer.Get(), root);
    // An inactive child stays inactive and asleep.
    EXPECT_FALSE(copyOff->ActiveSelf());
    EXPECT_TRUE(copyArm->ActiveSelf());
    EXPECT_EQ(IndexOf("off.Awake"), -1);
    // Outside, the four originals (Rig, Arm, Hand, Off) and their four copies make 9. Components
    // are not counted, and Outside was not duplicated.
    EXPECT_EQ(engine.ObjectCount(), 9u);
}

TEST(Instantiate, PlacesTheCopyUnderAParentByLocalOrWorldPose) {
    Engine engine;
    GameObject* original = GameObject::Create("Crate");
    original->GetTransform()->SetLocalPosition({1, 2, 3});
    original->GetTransform()->SetLocalRotation(Math::Euler(0, 90, 0));
    GameObject* holder = GameObject::Create("Holder");
    // The parent sits away from the origin so that keeping the local pose and keeping the world
    // pose give different positions.
    holder->GetTransform()->SetPosition({10, 0, 0});

    GameObject* local = Object::Instantiate(original, holder->GetTransform());
    EXPECT_EQ(local->GetTransform()->GetParent(), holder->GetTransform());
    EXPECT_EQ(local->GetTransform()->GetLocalPosition(), Vector3(1, 2, 3));
    // The local position (1, 2, 3) is kept, so the parent's 10 on x is added: 10 + 1 = 11.
    EXPECT_EQ(local->GetTransform()->GetPosition(), Vector3(11, 2, 3));

    // With true the world pose is kept instead, so the copy stays at (1, 2, 3) although its parent
    // is at x = 10. Its local x has to become 1 - 10 = -9.
    GameObject* world = Object::Instantiate(original, holder->GetTransform(), true);
    EXPECT_EQ(world->GetTransform()->GetParent(), holder->GetTransform());
    Vector3 p = world->GetTransform()->GetPosition();
    // A tolerance is used because the world position is worked out through the parent again and
    // may pick up rounding.
    EXPECT_NEAR(glm::distance(p, Vector3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_LT(Math::Angle(world->GetTransform()->GetRotation(), Math::Euler(0, 90, 0)), 0.01f);
}

TEST(Instantiate, AnInactiveOriginalGivesAnInactiveCopyThatWakesWhenActivated) {
    Engine engine;
    GameObject* original = GameObject::Create("Ghost");
    original->SetActive(false);
    // The object is already inactive, so adding the Probe runs no hook, and the label is in place
    // before its first Awake.
    original->AddComponent<Probe>()->label = "ghost";
    Calls().clear();
    GameObject* copy = Object::Instantiate(original);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(Calls().empty());
    copy->SetActive(true);
    // The entries carry "ghost", not the clone's object name, which shows the label was copied
    // before the component woke.
    EXPECT_THAT(Calls(), ::testing::ElementsAre("ghost.Awake", "ghost.OnEnable"));
}
