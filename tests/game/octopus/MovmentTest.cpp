// The head's forward steps, the path they record, pulling back along it and the rings
// and body segments that go with it.
#include <gmock/gmock.h>

#include "OctopusFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/Text.h"
#include "game/octopus/LenthReadout.h"
#include "game/octopus/MoveBackKey.h"

using namespace octotest;

namespace {

class Movement : public OctopusTest {};

TEST_F(Movement, AZeroOffsetDoesNothingAndEveryOtherStepRecordsOneSample) {
    Build();
    const ef::Vector3 start = HeadPosition();
    StepForward(3, ef::Vector3(0));
    EXPECT_EQ(Samples(), 1u);
    EXPECT_EQ(movment->Lenth(), 0.0f);
    EXPECT_EQ(HeadPosition(), start);

    StepForward(10);
    EXPECT_EQ(Samples(), 11u);
    EXPECT_NEAR(movment->Lenth(), 10 * CrawlStep, 1e-5f);
    EXPECT_NEAR(HeadPosition().z, start.z + 10 * CrawlStep, 1e-4f) << "the head crawls along its forward (+z)";
    EXPECT_EQ(movment->Segments().back().Position, HeadPosition());
}

TEST_F(Movement, TheHeadTurnsTowardTheDragAtTheTurnRate) {
    Build();
    movment->_rotateSpeed = 90;
    StepForward(1, {100, 0, 0});  // drag to the right: a quarter turn away
    const float yaw = ef::Math::EulerAngles(head->GetTransform()->GetRotation()).y;
    EXPECT_NEAR(yaw, 90 * 0.02f, 1e-3f);
}

TEST_F(Movement, PullingBackNeedsSixSamplesAndTakesAtMostAllButTheFirst) {
    Build();
    StepForward(4);  // 5 samples
    EXPECT_FALSE(movment->MoveBack(10));
    EXPECT_EQ(Samples(), 5u);

    StepForward(1);  // 6 samples
    const ef::Vector3 base = movment->Segments().front().Position;
    const float before = movment->Lenth();
    int removed = -1;
    float reported = -1;
    movment->OnMoveBack().Subscribe([&](int speed, float lenth) { removed = speed, reported = lenth; });
    EXPECT_TRUE(movment->MoveBack(10));
    EXPECT_EQ(removed, 5);
    EXPECT_EQ(Samples(), 1u);
    EXPECT_EQ(HeadPosition(), base);
    // The length falls by the straight jump, here the whole crawl.
    EXPECT_NEAR(reported, before - 5 * CrawlStep, 1e-4f);
    EXPECT_EQ(reported, movment->Lenth());
}

TEST_F(Movement, TheBudgetIsCheckedBeforeAStepSoTheLengthOvershootsByLessThanOne) {
    Build({.budget = 0.5f});
    StepForward(40);
    EXPECT_GE(movment->Lenth(), 0.5f);
    EXPECT_LT(movment->Lenth(), 0.5f + CrawlStep);
    const size_t samples = Samples();
    StepForward(5);
    EXPECT_EQ(Samples(), samples) << "steps at the budget are ignored";
}

TEST_F(Movement, PullingBackOverAFlaggedSampleRemovesOneRingAndOneBodySegment) {
    Build({.smoothFactor = 0.1f});
    StepForward(30);  // 1.2 m at 0.1 m spacing: a ring every third step or so
    ASSERT_GT(generator->LaidDownRings(), 3);
    ASSERT_EQ(creator->SegmentsCount(), generator->LaidDownRings() + 1) << "laid-down segments plus the live one";

    while (Samples() >= 6) {
        const bool flagged = movment->Segments().back().IsMeshSegment;
        const int rings = generator->LaidDownRings();
        const int segments = creator->SegmentsCount();
        ASSERT_TRUE(movment->MoveBack(1));
        EXPECT_EQ(generator->LaidDownRings(), rings - (flagged ? 1 : 0));
        EXPECT_EQ(creator->SegmentsCount(), segments - (flagged ? 1 : 0));
        if (!flagged) continue;
        // Past a ring the strip is rebuilt to end at the head's cross-section again.
        const auto& v = generator->Verteces();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(glm::distance(v[v.size() - 3 + i], generator->_formEndPoints[i]->WorldPosition()), 0, 1e-5f);
    }
}

TEST_F(Movement, AForcedPullBackTakesItsLengthAndIgnoresObstaclesAndDragsMeanwhile) {
    Build();
    StepForward(60);  // 2.4 m
    const float before = movment->Lenth();
    movment->OnObstacleEnter();
    Frames(1);
    EXPECT_TRUE(movment->IsMovingBack());
    const float midway = movment->Lenth();
    movment->OnObstacleEnter();  // must not restart from the current length
    StepForward(3);              // drags are not obeyed during it
    Frames(60);
    EXPECT_FALSE(movment->IsMovingBack());
    EXPECT_LT(midway, before);
    EXPECT_LE(movment->Lenth(), before - 1.5f + 1e-4f);
    EXPECT_GT(movment->Lenth(), before - 1.5f - 2 * CrawlStep - 1e-4f) << "stops once the target is passed";
    const float after = movment->Lenth();
    StepForward(1);
    EXPECT_NEAR(movment->Lenth(), after + CrawlStep, 1e-5f) << "drags are obeyed again";
}

}  // namespace

// A tentacle at its budget cannot crawl on; holding the pull-back key frees it, and the
// readout shows the player how much of the budget is used.
class AtTheBudget : public OctopusTest {
protected:
    void SetUp() override {
        OctopusTest::SetUp();
        ef::Input::Reset();
    }
    void TearDown() override {
        ef::Input::Reset();
        OctopusTest::TearDown();
    }
};

TEST_F(AtTheBudget, HoldingTheKeyPullsBackUntilLetGoAndTheReadoutFollows) {
    Build({.budget = 1});
    auto* keyObject = ef::GameObject::Create("Pull-back Key");
    keyObject->AddComponent<game::MoveBackKey>()->_movment = movment;
    auto* text = ef::GameObject::Create("Readout")->AddComponent<ef::Text>();
    keyObject->AddComponent<game::LenthReadout>()->_text = text;

    StepForward(30);
    const float stuck = movment->Lenth();
    StepForward(5);
    EXPECT_EQ(movment->Lenth(), stuck) << "at the budget forward steps are ignored";
    Frames(1);
    EXPECT_EQ(text->GetText(), game::LenthReadout::Format(stuck, 1));

    ef::Input::QueueKey("B", true);
    Frames(2);  // the key is read from the next physics step on
    EXPECT_LT(movment->Lenth(), stuck);
    Frames(3);
    const float pulled = movment->Lenth();
    EXPECT_LT(pulled, stuck - 0.2f) << "every physics step while held pulls back again";
    EXPECT_EQ(text->GetText(), game::LenthReadout::Format(pulled, 1));

    ef::Input::QueueKey("B", false);
    Frames(3);
    EXPECT_EQ(movment->Lenth(), pulled) << "letting go stops the pull-back";
    StepForward(1);
    EXPECT_GT(movment->Lenth(), pulled) << "the tentacle crawls again";
}
