// The cone rotator: each timed rotation ends at its target, and the head bone takes
// the cone's local yaw on top of its animated pose.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Core.h"
#include "engine/math/MathUtil.h"
#include "game/vision/FieldOfViewRotator.h"

namespace visiontest {
namespace {

using game::FieldOfViewRotator;

constexpr float Frame = 1.0f / 60;

float Yaw(const ef::Quaternion& q) {
    const ef::Vector3 f = q * ef::Vec3::Forward;
    return std::atan2(f.x, f.z) * ef::Math::Rad2Deg;
}

/// A guard whose animator breathes (the idle clip turns the head a little), with the
/// cone and the rotator on it.
struct Head {
    explicit Head(const char* name) {
        root = ef::GameObject::Create(name);
        auto* body = ef::GameObject::Create("Body", root->GetTransform());
        head = ef::GameObject::Create("Head", body->GetTransform())->GetTransform();
        head->SetLocalPosition({0, 1.6f, 0});
        cone = ef::GameObject::Create("Cone", root->GetTransform())->GetTransform();
        cone->SetLocalPosition({0, 1.6f, 0});
        auto* animator = root->AddComponent<ef::Animator>();
        ef::AnimatorController idle;
        idle.defaultState = "Idle";
        idle.states.push_back({"Idle", "Idle"});
        animator->SetController(idle);
        rotator = root->AddComponent<FieldOfViewRotator>();
        rotator->_fov = cone;
        rotator->_bone = head;
    }
    ef::GameObject* root;
    ef::Transform* head;
    ef::Transform* cone;
    FieldOfViewRotator* rotator;
};

class Rotator : public ::testing::Test {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(Frame);
    }
    ef::Engine engine;
};

TEST_F(Rotator, TurnsToAWorldYawInTheGivenTimeAndTheHeadFollowsOnTopOfItsAnimation) {
    Head turned("Turned");
    Head still("Still");  // the same animation, no turn: the head yaw it would have
    turned.rotator->RotateByAngle(90, 1, ef::Ease::Linear);
    Run(30);
    EXPECT_NEAR(Yaw(turned.cone->GetRotation()), 45, 2.5f) << "a linear turn is half-way at half the time";
    Run(32);  // a frame to spare: sixty 1/60 s steps may add up just short of 1 s
    EXPECT_NEAR(Yaw(turned.cone->GetRotation()), 90, 0.01f);
    EXPECT_FALSE(turned.rotator->IsRotating());
    EXPECT_NEAR(Yaw(turned.head->GetLocalRotation()) - Yaw(still.head->GetLocalRotation()), 90, 0.01f);

    // The offset stays when nothing turns, and the animation goes on under it.
    Run(20);
    EXPECT_NEAR(Yaw(turned.head->GetLocalRotation()) - Yaw(still.head->GetLocalRotation()), 90, 0.01f);
}

TEST_F(Rotator, TurnsToADirectionAndBackToStraightAheadInAFifthOfASecond) {
    Head h("Guard");
    h.rotator->RotateInDirection({-1, 0, 0}, 0.5f, ef::Ease::InOutSine);
    Run(31);
    EXPECT_NEAR(Yaw(h.cone->GetRotation()), -90, 0.01f);
    EXPECT_NEAR(ef::Math::DeltaAngle(h.rotator->HeadYawOffset(), -90), 0, 0.01f);

    h.rotator->RotateToDefault();
    Run(6);
    EXPECT_NEAR(Yaw(h.cone->GetRotation()), -45, 8) << "half-way back after 0.1 s";
    Run(8);
    EXPECT_NEAR(ef::Math::Angle(h.cone->GetLocalRotation(), ef::Quaternion(1, 0, 0, 0)), 0, 1e-3f);
    EXPECT_NEAR(ef::Math::DeltaAngle(h.rotator->HeadYawOffset(), 0), 0, 1e-3f);
    EXPECT_FALSE(h.rotator->IsRotating());
}

TEST_F(Rotator, TrackingClosesAFixedShareOfTheAnglePerFrameAndStopsOnTarget) {
    Head h("Guard");
    const ef::Vector3 point = h.cone->GetPosition() + ef::Vector3(10, 0, 0);
    h.rotator->TrackPosition(point, 5);
    std::vector<float> left;
    for (int i = 0; i < 10; ++i) {
        left.push_back(std::fabs(ef::Math::DeltaAngle(Yaw(h.cone->GetRotation()), 90)));
        Run(1);
    }
    for (size_t i = 2; i < left.size(); ++i)
        EXPECT_NEAR(left[i] / left[i - 1], 1 - 5 * Frame, 0.01f) << "frame " << i;
    Run(600);
    EXPECT_FALSE(h.rotator->IsRotating()) << "tracking never reached its goal";
    EXPECT_LE(ef::Math::Angle(h.cone->GetRotation(), ef::Math::LookRotation({1, 0, 0})), 0.02f);
}

TEST_F(Rotator, ReturningToDefaultEndsQuietlyWhenTheConeIsGone) {
    Head h("Guard");
    h.rotator->RotateByAngle(60, 0.1f, ef::Ease::Linear);
    Run(10);
    h.rotator->RotateToDefault();
    ef::Object::Destroy(h.cone->GetGameObject());
    Run(20);
    EXPECT_FALSE(h.rotator->IsRotating());
}

}  // namespace
}  // namespace visiontest
