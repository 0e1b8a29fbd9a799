// Joints hold bodies together: a hinge swings in its plane and within its limits, a
// ragdoll chain of character joints stays in one piece when its kinematic bones go
// limp, and a joint whose body goes away lets go.
#include "PhysicsFixture.h"

namespace ef::test {
namespace {

class JointTest : public PhysicsTest {
protected:
    /// A kinematic anchor at (0, 5, 0) and a 1 m pendulum bob at (1, 5, 0) hinged about Z.
    HingeJoint* Pendulum() {
        anchor = Sphere("Anchor", {0, 5, 0}, 0.1f);
        anchor->AddComponent<Rigidbody>()->SetKinematic(true);
        bob = Box("Bob", {1, 5, 0}, {0.2f, 0.2f, 0.2f});
        bob->AddComponent<Rigidbody>();
        auto* hinge = bob->AddComponent<HingeJoint>();
        hinge->SetConnectedBody(anchor->GetComponent<Rigidbody>());
        hinge->SetAnchor({-1, 0, 0});
        hinge->SetAxis({0, 0, 1});
        return hinge;
    }
    float BobDistance() const { return glm::distance(bob->GetTransform()->GetPosition(), Vector3(0, 5, 0)); }

    GameObject* anchor = nullptr;
    GameObject* bob = nullptr;
};

TEST_F(JointTest, HingeSwingsTheBobAroundThePivotInItsPlane) {
    HingeJoint* hinge = Pendulum();
    Step();
    EXPECT_TRUE(hinge->IsConnected());
    float lowest = 5;
    for (int i = 0; i < 100; ++i) {
        Step();
        lowest = std::min(lowest, bob->GetTransform()->GetPosition().y);
        ASSERT_NEAR(BobDistance(), 1.0f, 0.03f) << "step " << i;
        ASSERT_NEAR(bob->GetTransform()->GetPosition().z, 0.0f, 0.01f);
    }
    EXPECT_LT(lowest, 4.1f) << "it swung down through the bottom";
}

TEST_F(JointTest, HingeLimitsStopTheSwing) {
    HingeJoint* hinge = Pendulum();
    hinge->SetLimits(true, -10, 10);
    Step(100);
    EXPECT_GT(bob->GetTransform()->GetPosition().y, 5 - std::sin(12 * Math::Deg2Rad));
    EXPECT_NEAR(BobDistance(), 1.0f, 0.03f);
}

TEST_F(JointTest, KinematicRagdollChainGoesLimpInOnePiece) {
    Floor();
    // Pelvis, spine, head: each bone a kinematic body with a trigger capsule offset up
    // its length, as the living guard's animated bones are; each child jointed to its parent.
    std::vector<GameObject*> bones;
    Transform* parent = nullptr;
    for (int i = 0; i < 3; ++i) {
        GameObject* bone = GameObject::Create("Bone" + std::to_string(i), parent);
        bone->GetTransform()->SetPosition({0, 2.0f + 0.5f * i, 0});
        auto* capsule = bone->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.1f);
        capsule->SetHeight(0.4f);
        capsule->SetCenter({0, 0.25f, 0});
        capsule->SetIsTrigger(true);
        auto* body = bone->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        body->SetUseGravity(false);
        if (i > 0) {
            auto* joint = bone->AddComponent<CharacterJoint>();
            joint->SetConnectedBody(bones.back()->GetComponent<Rigidbody>());
            joint->SetAxis({0, 1, 0});
            joint->SetSwingAxis({1, 0, 0});
        }
        bones.push_back(bone);
        parent = bone->GetTransform();
    }
    Step(5);
    for (GameObject* bone : bones) EXPECT_FLOAT_EQ(bone->GetTransform()->GetPosition().x, 0.0f);
    // Ragdoll: solid colliders, gravity, no longer kinematic; the pelvis gets a shove.
    for (GameObject* bone : bones) {
        bone->GetComponent<CapsuleCollider>()->SetIsTrigger(false);
        auto* body = bone->GetComponent<Rigidbody>();
        body->SetKinematic(false);
        body->SetUseGravity(true);
    }
    bones[0]->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    for (int i = 0; i < 150; ++i) {
        Step();
        for (int b = 1; b < 3; ++b) {
            // Each joint sits at its bone's pivot: the parent's pivot is 0.5 m away.
            float d = glm::distance(bones[b]->GetTransform()->GetPosition(), bones[b - 1]->GetTransform()->GetPosition());
            ASSERT_NEAR(d, 0.5f, 0.05f) << "bone " << b << " step " << i;
        }
    }
    EXPECT_LT(bones[0]->GetTransform()->GetPosition().y, 0.5f) << "fell to the floor";
    for (GameObject* bone : bones) EXPECT_TRUE(bone->GetComponent<Joint>() == nullptr || bone->GetComponent<Joint>()->IsConnected());
}

TEST_F(JointTest, JointWithoutConnectedBodyHoldsToTheWorldAndLetsGoWhenItsBodyGoes) {
    GameObject* lamp = Box("Lamp", {0, 3, 0}, {0.2f, 0.2f, 0.2f});
    lamp->AddComponent<Rigidbody>();
    auto* hinge = lamp->AddComponent<HingeJoint>();
    hinge->SetAnchor({0, 0.5f, 0});
    Step(50);
    EXPECT_NEAR(lamp->GetTransform()->GetPosition().y, 3.0f, 0.02f) << "hangs from its anchor point";

    HingeJoint* pendulum = Pendulum();
    Step();
    ASSERT_TRUE(pendulum->IsConnected());
    Object::Destroy(anchor);
    Step();
    EXPECT_FALSE(pendulum->IsConnected());
    float y = bob->GetTransform()->GetPosition().y;
    Step(20);
    EXPECT_LT(bob->GetTransform()->GetPosition().y, y - 0.5f) << "free fall once the anchor is gone";
}

}  // namespace
}  // namespace ef::test
