// The world's rotation conventions and the motion helpers, on known values.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "engine/math/Math.h"

using namespace ef;

namespace {

// Compares by straight-line distance, so the tolerance bounds the error of the three components
// together. A NaN in either vector fails too, because the comparison is then false.
void ExpectNear(const Vector3& got, const Vector3& want, float tolerance = 1e-5f) {
    EXPECT_LT(glm::distance(got, want), tolerance) << "got (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                                   << want.x << ", " << want.y << ", " << want.z << ")";
}

}  // namespace

TEST(MathEuler, AppliesZThenXThenYInTheLeftHandedWorld) {
    struct Case {
        const char* name;
        Vector3 euler, in, out;
    };
    // The last three cases pin the order of the axes. With {0, 90, 90}, roll takes right to up and
    // yaw leaves up alone, giving up; with yaw first, right would turn to back and roll would
    // leave it there.
    for (Case c : {
             Case{"yaw 90 turns forward to the right", {0, 90, 0}, Vec3::Forward, Vec3::Right},
             Case{"yaw -90 turns forward to the left", {0, -90, 0}, Vec3::Forward, Vec3::Left},
             Case{"pitch 90 turns forward down", {90, 0, 0}, Vec3::Forward, Vec3::Down},
             Case{"roll 90 turns right to up", {0, 0, 90}, Vec3::Right, Vec3::Up},
             Case{"roll before yaw", {0, 90, 90}, Vec3::Right, Vec3::Up},
             Case{"roll before pitch", {90, 0, 90}, Vec3::Right, Vec3::Forward},
             Case{"pitch before yaw", {90, 90, 0}, Vec3::Up, Vec3::Right},
         }) {
        SCOPED_TRACE(c.name);
        ExpectNear(Math::Euler(c.euler) * c.in, c.out);
    }
}

TEST(MathEuler, EulerAnglesIsTheInverseInZeroTo360) {
    Vector3 e = Math::EulerAngles(Math::Euler(10, 20, 30));
    ExpectNear(e, {10, 20, 30}, 1e-3f);
    // Negative angles come back a full turn higher: -10 reads as 350, -20 as 340 and -30 as 330.
    ExpectNear(Math::EulerAngles(Math::Euler(-10, -20, -30)), {350, 340, 330}, 1e-3f);

    std::mt19937 rng(5);
    // Pitch stays 5 degrees short of the poles. Past 90 another triple describes the same
    // rotation, and at the pole yaw and roll merge, so comparing axis by axis would fail on
    // correct results.
    std::uniform_real_distribution<float> pitch(-85, 85), any(-180, 180);
    for (int i = 0; i < 2000; ++i) {
        Vector3 in(pitch(rng), any(rng), any(rng));
        Quaternion q = Math::Euler(in);
        Vector3 out = Math::EulerAngles(q);
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_GE(out[axis], 0.0f);
            ASSERT_LT(out[axis], 360.0f);
            // The input lies in -180 to 180 and the output in 0 to 360, so a plain difference
            // could be a full turn. DeltaAngle treats -20 and 340 as equal.
            ASSERT_NEAR(Math::DeltaAngle(out[axis], in[axis]), 0.0f, 0.02f) << "axis " << axis << " of " << i;
        }
    }
}

TEST(MathEuler, NearAStraightUpOrDownPitchTheRotationStillRoundTrips) {
    // The angles are not unique there, but the rotation they make must be the same one.
    for (Vector3 locked : {Vector3(90, 30, 40), Vector3(-90, 10, 70), Vector3(270, -120, 15)})
        EXPECT_LT(Math::Angle(Math::Euler(Math::EulerAngles(Math::Euler(locked))), Math::Euler(locked)), 0.01f);
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> nearPole(85, 90), any(-180, 180);
    for (int i = 0; i < 2000; ++i) {
        // Alternating the sign covers both the straight-down and the straight-up pole.
        float sign = i % 2 ? 1.0f : -1.0f;
        Quaternion q = Math::Euler(sign * nearPole(rng), any(rng), any(rng));
        // The angle between the two rotations is compared, not the triples, so any split of the
        // turn between yaw and roll is accepted.
        ASSERT_LT(Math::Angle(Math::Euler(Math::EulerAngles(q)), q), 0.05f) << i;
    }
}

TEST(MathRotation, LookRotationPointsForwardAndKeepsUpUp) {
    EXPECT_LT(Math::Angle(Math::LookRotation(Vec3::Right), Math::Euler(0, 90, 0)), 0.01f);
    EXPECT_LT(Math::Angle(Math::LookRotation(Vec3::Forward), QuaternionIdentity), 0.01f);
    // A zero direction has nothing to look along; the exact comparison demands the identity itself
    // and not a NaN from normalising.
    EXPECT_EQ(Math::LookRotation(Vec3::Zero), QuaternionIdentity);

    std::mt19937 rng(3);
    std::uniform_real_distribution<float> d(-1, 1);
    for (int i = 0; i < 500; ++i) {
        Vector3 dir(d(rng), d(rng), d(rng));
        // Very short vectors are skipped, since normalising them magnifies rounding and would blur
        // the tolerances below.
        if (glm::length(dir) < 0.1f) continue;
        Quaternion q = Math::LookRotation(dir);
        ExpectNear(q * Vec3::Forward, glm::normalize(dir), 1e-4f);
        Vector3 up = q * Vec3::Up;
        EXPECT_NEAR(glm::dot(up, glm::normalize(dir)), 0.0f, 1e-4f);
        EXPECT_GE(up.y, -1e-5f) << "up leans toward the world's up";
        // In this left-handed world up cross forward is right: (0,1,0) x (0,0,1) = (1,0,0). The
        // tolerance is wider because the cross product shrinks as the direction nears vertical.
        ExpectNear(q * Vec3::Right, glm::cross(Vec3::Up, dir) / glm::length(glm::cross(Vec3::Up, dir)), 1e-3f);
    }
    // Straight down along the up vector: still a valid rotation looking down.
    Quaternion down = Math::LookRotation(Vec3::Down);
    // Here up cross forward has zero length and gives no right axis. The roll is left open; what
    // matters is a unit quaternion that looks down.
    EXPECT_NEAR(glm::length(down), 1.0f, 1e-5f);
    ExpectNear(down * Vec3::Forward, Vec3::Down, 1e-4f);
}

TEST(MathRotation, AngleAndRotateTowardsTakeTheShortestWay) {
    Quaternion yaw90 = Math::Euler(0, 90, 0);
    EXPECT_NEAR(Math::Angle(QuaternionIdentity, yaw90), 90.0f, 1e-3f);
    EXPECT_NEAR(Math::Angle(yaw90, -yaw90), 0.0f, 1e-3f) << "q and -q are the same rotation";

    Quaternion step = Math::RotateTowards(QuaternionIdentity, yaw90, 30);
    EXPECT_NEAR(Math::Angle(QuaternionIdentity, step), 30.0f, 1e-2f);
    EXPECT_NEAR(Math::Angle(step, yaw90), 60.0f, 1e-2f);
    // The limit of 200 exceeds the 90 degrees left, so the target itself must come back, compared
    // exactly.
    EXPECT_EQ(Math::RotateTowards(QuaternionIdentity, yaw90, 200), yaw90) << "no overshoot";
    // The negated target is the same rotation, so the step must match too. Interpolating without
    // minding the sign would go the long way round.
    EXPECT_LT(Math::Angle(Math::RotateTowards(QuaternionIdentity, -yaw90, 30), step), 1e-2f);

    // Yaw 270 is yaw -90: turning toward it goes left.
    Vector3 f = Math::RotateTowards(QuaternionIdentity, Math::Euler(0, 270, 0), 30) * Vec3::Forward;
    // A 30 degree turn to the left puts forward's x at -sin 30 = -0.5; going right would make it
    // positive.
    EXPECT_LT(f.x, -0.4f);
}

TEST(MathMotion, MoveTowardsStepsByTheLimitAndStopsOnTheTarget) {
    EXPECT_FLOAT_EQ(Math::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Math::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Math::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // The distance is 5, so a step of 2.5 covers half of it: (1.5, 2, 0).
    ExpectNear(Math::MoveTowards(Vector3(0), Vector3(3, 4, 0), 2.5f), {1.5f, 2, 0});
    EXPECT_EQ(Math::MoveTowards(Vector3(0), Vector3(3, 4, 0), 5.0f), Vector3(3, 4, 0));
    // Start and target coincide, so dividing by the distance to get a direction would yield NaN.
    EXPECT_EQ(Math::MoveTowards(Vector3(1, 1, 1), Vector3(1, 1, 1), 0.0f), Vector3(1, 1, 1));
}

TEST(MathMotion, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float from, to, velocity;
    };
    for (Case c : {Case{0, 10, 0}, Case{10, 0, 0}, Case{0, 10, 200}, Case{-5, 5, 50}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at " << c.velocity);
        float x = c.from, v = c.velocity;
        float sign = c.to > c.from ? 1.0f : -1.0f;
        for (int i = 0; i < 300; ++i) {
            // The velocity v is updated by the call and carried into the next one; it has to be
            // kept per moving value.
            x = Math::SmoothDamp(x, c.to, v, 0.3f, 1.0f / 60);
            // The sign folds both directions into one check: going 10 to 0 it is -1, so x may not
            // drop below 0.
            ASSERT_LE(sign * (x - c.to), 0.0f) << "overshot at step " << i;
        }
        EXPECT_NEAR(x, c.to, 1e-3f);
    }

    Vector3 p(0), v(0, 0, 100), target(0, 0, 10);
    for (int i = 0; i < 300; ++i) {
        p = Math::SmoothDamp(p, target, v, 0.3f, 1.0f / 60);
        ASSERT_LE(p.z, 10.0f);
    }
    EXPECT_LT(glm::distance(p, target), 1e-3f);

    // A speed limit holds; no time passing moves nothing.
    float x = 0, vel = 0;
    // Sixty steps of 1/60 make one second, so a limit of 2 per second allows at most 2 units of
    // travel.
    for (int i = 0; i < 60; ++i) x = Math::SmoothDamp(x, 100.0f, vel, 0.1f, 1.0f / 60, 2.0f);
    EXPECT_LE(x, 2.0f + 1e-3f);
    // With a zero time step, a velocity computed as distance over time would be 0/0, and the NaN
    // would spread to later calls through vel.
    float still = Math::SmoothDamp(4.0f, 8.0f, vel, 0.3f, 0.0f);
    EXPECT_EQ(still, 4.0f);
    EXPECT_FALSE(std::isnan(vel));
}

TEST(MathAngles, AngleSignedAngleAndDeltaAngle) {
    EXPECT_NEAR(Math::Angle(Vec3::Right, Vec3::Up), 90.0f, 1e-4f);
    EXPECT_NEAR(Math::Angle(Vec3::Right, Vec3::Left), 180.0f, 1e-4f);
    EXPECT_EQ(Math::Angle(Vec3::Zero, Vec3::Up), 0.0f);
    EXPECT_NEAR(Math::Angle(Vector3(1, 0, 0), Vector3(1, 1e-4f, 0)), 0.0f, 0.05f);

    // The same sense as yaw: forward to right is +90 about up.
    EXPECT_NEAR(Math::SignedAngle(Vec3::Forward, Vec3::Right, Vec3::Up), 90.0f, 1e-4f);
    EXPECT_NEAR(Math::SignedAngle(Vec3::Forward, Vec3::Left, Vec3::Up), -90.0f, 1e-4f);
    // Flipping the axis flips the sign, since the turn is then seen from the other side.
    EXPECT_NEAR(Math::SignedAngle(Vec3::Forward, Vec3::Right, Vec3::Down), -90.0f, 1e-4f);

    struct Case {
        float current, target, delta;
    };
    // Results lie above -180 and up to 180 inclusive, so a half turn reads +180 from either side.
    // From 0 to 181 the short way is back, -179, and 540 wraps to 180.
    for (Case c : {Case{10, 30, 20}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{0, -180, 180},
                   Case{180, 0, 180}, Case{0, 540, 180}, Case{720, 0, 0}, Case{-45, 45, 90}, Case{0, 181, -179}}) {
        EXPECT_NEAR(Math::DeltaAngle(c.current, c.target), c.delta, 1e-3f) << c.current << " -> " << c.target;
    }
}
