// What grows with the tentacle: the ring strip of the generator, the length budget and
// its announcements, and the body pieces riding the path.
#include <gmock/gmock.h>

#include "OctopusFixture.h"
#include "game/octopus/LenthSource.h"

using namespace octotest;
using ::testing::ElementsAre;

namespace {


class TentacleBody : public OctopusTest {};

/// A piece of tentacle lying in the level: raises the length ceiling by being there.
class LyingPiece : public ef::Behaviour, public game::LenthSource {
    EF_COMPONENT(LyingPiece, ef::Behaviour)
public:
    float ExtraLenth() const override { return 5; }
};
EF_REGISTER_COMPONENT(LyingPiece)

TEST_F(TentacleBody, ThreePointRingsTwoLaidDownPlusTheLiveOneMakeTwelveVerticesAndThirtySixIndices) {
    Build({.smoothFactor = 0.3f});
    // 0.3 m spacing: rings at the steps that first pass 0.3 and 0.6 m; stop short of 0.9.
    StepForward(20);  // 0.8 m
    ASSERT_EQ(generator->LaidDownRings(), 2);
    ASSERT_TRUE(generator->ContainsEndPoints());
    EXPECT_EQ(generator->Verteces().size(), 12u);
    EXPECT_EQ(generator->YSize(), 3);
    EXPECT_EQ(generator->XSize(), 2);
    ASSERT_NE(generator->GetMesh(), nullptr);
    EXPECT_EQ(generator->GetMesh()->VertexCount(), 12);
    EXPECT_EQ(generator->GetMesh()->IndexCount(), 36);
    // The first quad of the base row, as laid out: (v, v+N, v+1), (v+1, v+N, v+N+1).
    EXPECT_THAT(std::vector<uint32_t>(generator->GetMesh()->GetTriangles().begin(),
                                      generator->GetMesh()->GetTriangles().begin() + 6),
                ElementsAre(0, 3, 1, 1, 3, 4));
}

TEST_F(TentacleBody, ALongJumpGivesOneLongRingStepAndNoMoveGivesNoLiveRing) {
    Build({.smoothFactor = 0.3f});
    int creating = 0;
    generator->Creating().Subscribe([&] { ++creating; });

    head->GetTransform()->SetPosition({0, 0, 5});  // many spacings in one go
    generator->UpdateStateForward();
    EXPECT_EQ(generator->LaidDownRings(), 1);
    EXPECT_FALSE(generator->ContainsEndPoints()) << "the new ring sits exactly at the head";
    EXPECT_EQ(creating, 0);

    generator->UpdateStateForward();  // the head has not moved since: still no live ring
    EXPECT_FALSE(generator->ContainsEndPoints());
    EXPECT_EQ(creating, 0);

    head->GetTransform()->SetPosition({0, 0, 5.1f});
    generator->UpdateStateForward();
    EXPECT_TRUE(generator->ContainsEndPoints());
    EXPECT_EQ(creating, 1);
    EXPECT_EQ(generator->LaidDownRings(), 1);
}

TEST_F(TentacleBody, TheBudgetCeilingCountsThePiecesPresentAtTheStartAndClampsGrowth) {
    for (int i = 0; i < 3; ++i) ef::GameObject::Create("Piece")->AddComponent<LyingPiece>();
    Build({.budget = 10});
    EXPECT_EQ(budget->MaxLenth(), 25);
    ef::GameObject::Create("Late piece")->AddComponent<LyingPiece>();
    Frames(2);
    EXPECT_EQ(budget->MaxLenth(), 25) << "pieces made after the start do not count";

    int changed = 0;
    budget->MaxLenthChanged().Subscribe([&] { ++changed; });
    for (int i = 0; i < 4; ++i) budget->AddLenth(5);
    EXPECT_EQ(changed, 4) << "announced also when the clamp left it unchanged";
    EXPECT_EQ(budget->CurrentMaxLenth(), 25);
}

TEST_F(TentacleBody, ReachingTheBudgetExactlyCountsAndEachSwitchIsAnnouncedOnceAtTheFrameEnd) {
    ef::GameObject::Create("Piece")->AddComponent<LyingPiece>();  // room to grow to 5
    Build({.budget = 0});
    EXPECT_TRUE(budget->IsMaxLenthReached()) << "used 0 of 0";
    std::vector<std::string> said = {"reached"};
    budget->MaxLenthReached().Subscribe([&] { said.push_back("reached"); });
    budget->MaxLenthReset().Subscribe([&] { said.push_back("reset"); });

    budget->AddLenth(1);
    EXPECT_THAT(said, ElementsAre("reached")) << "only the frame's end announces";
    Frames(2);
    EXPECT_THAT(said, ElementsAre("reached", "reset"));

    StepForward(40);  // the movement stops at the budget
    Frames(3);
    EXPECT_THAT(said, ElementsAre("reached", "reset", "reached"));
    movment->MoveBack(2);
    Frames(1);
    EXPECT_THAT(said, ElementsAre("reached", "reset", "reached", "reset"));
}

TEST_F(TentacleBody, PiecesSpawnAtTheBaseAtOneTwoAndAHalfAndFourAndRideThePath) {
    Build({.creationFrequency = 1, .createSegmentFrequency = 1.5f});
    std::vector<float> spawnedAt;
    int count = 0;
    while (movment->Lenth() < 4.5f) {
        StepForward();
        if (pieces->PieceCount() > count) {
            count = pieces->PieceCount();
            spawnedAt.push_back(movment->Lenth());
            EXPECT_EQ(pieces->Pieces().back()->CurrentSegmentNum(), 1) << "a new piece moves on in its own step";
        }
    }
    ASSERT_EQ(spawnedAt.size(), 3u);
    const float thresholds[] = {1, 2.5f, 4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(spawnedAt[i], thresholds[i] - 1e-4f);
        EXPECT_LT(spawnedAt[i], thresholds[i] + CrawlStep);
    }
    // Every piece keeps its distance to the head and sits on its sample.
    for (const auto& piece : pieces->Pieces()) {
        const int n = piece->CurrentSegmentNum();
        EXPECT_EQ(piece->GetTransform()->GetPosition(), movment->Segments()[n].Position);
    }

    // Step on until the next piece (at 5.5) has made one more step: it sits on sample 2.
    while (pieces->PieceCount() < 4) StepForward();
    StepForward();
    ASSERT_EQ(pieces->Pieces().back()->CurrentSegmentNum(), 2);
    std::vector<int> before;
    for (const auto& piece : pieces->Pieces()) before.push_back(piece->CurrentSegmentNum());

    ASSERT_TRUE(movment->MoveBack(3));
    ASSERT_EQ(pieces->PieceCount(), 3) << "the piece on sample 2 ran off the base";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pieces->Pieces()[i]->CurrentSegmentNum(), before[i] - 3);
}

}  // namespace
