// Looking around: the head turns to one side, across to the other and back in the
// Part's timing, and sighting the octopus cuts the turn short and returns the head.
#include "GuardFixture.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "game/ai/LookingAroundState.h"
#include "game/vision/FieldOfViewRotator.h"

namespace aitest {
namespace {

// Zero is along +z and positive angles turn toward +x: a forward of (1, 0, 0) gives 90. The guard
// itself is never rotated here, so this world angle is also the head's turn, and 80 degrees stays
// well clear of the wrap at 180.
float ConeYaw(const ef::Transform& cone) {
    const ef::Vector3 f = cone.Forward();
    return std::atan2(f.x, f.z) * ef::Math::Rad2Deg;
}

class LookAround : public GuardTest {
protected:
    void SetUp() override {
        GuardTest::SetUp();
        auto* guard = ef::GameObject::Create("Guard");
        cone = ef::GameObject::Create("Cone", guard->GetTransform())->GetTransform();
        auto* rotator = guard->AddComponent<game::FieldOfViewRotator>();
        rotator->_fov = cone;
        state = guard->AddComponent<game::LookingAroundState>();
        state->_FOVRotator = rotator;
        state->_rotationSpeedCurve = ef::Ease::Linear;
        // The state is its own aggressive successor, which gives the sighting test a known result
        // to compare with without building a second state.
        state->_nextAggressiveState = state;
        Wake();
    }
    ef::Transform* cone = nullptr;
    game::LookingAroundState* state = nullptr;
};

TEST_F(LookAround, TurnsEightyDegreesEachWayAndBackInFiveAndAHalfSeconds) {
    state->EnterState({});
    float widestLeft = 0, widestRight = 0;
    float elapsed = 0;
    // The ten-second cap keeps a turn that never finishes from hanging the test; the time check
    // then fails.
    while (state->IsLookingAround() && elapsed < 10) {
        Run(Frame);
        elapsed += Frame;
        widestLeft = std::min(widestLeft, ConeYaw(*cone));
        widestRight = std::max(widestRight, ConeYaw(*cone));
    }
    // The turns add up to 4.8 s, and three pauses of 0.2 s bring that to 5.4 s.
    EXPECT_NEAR(elapsed, 5.4f, 0.1f) << "turns of 1.2, 2.4 and 1.2 s with 0.2 s pauses";
    EXPECT_NEAR(widestRight, 80, 0.5f);
    EXPECT_NEAR(widestLeft, -80, 0.5f);
    EXPECT_NEAR(ConeYaw(*cone), 0, 0.5f);
    EXPECT_EQ(state->GetNextState(false), state->NextCalmState());
}

TEST_F(LookAround, SightingTheOctopusCutsTheTurnShortAndTheHeadReturns) {
    state->EnterState({});
    // Half of the first 1.2 s turn: with the linear curve the head should be near 40 of its 80
    // degrees, so the bound of 20 leaves a wide margin.
    Run(0.6f);
    const float midTurn = ConeYaw(*cone);
    ASSERT_GT(midTurn, 20.0f);
    EXPECT_EQ(state->GetNextState(true), state) << "sighting goes to the aggressive successor";
    state->ExitState();
    // At the scanning rate, 80 degrees in 1.2 s, coming back from 40 degrees would take about 0.6
    // s. The return must therefore be quicker than the scan.
    Run(0.25f);
    EXPECT_FALSE(state->IsLookingAround());
    EXPECT_NEAR(ConeYaw(*cone), 0, 0.5f) << "the head went on turning or did not return";
}

}  // namespace
}  // namespace aitest
