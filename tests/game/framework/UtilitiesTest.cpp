/*
 * Tests small helpers with little or no state of their own: short number texts, random ranges, a
 * distance check, colour blending, stored poses and the ratio of animation to movement speed. The
 * cases sit mostly at the edges, where rounding, overflow, clamping or an unset value would show.
 * Tests that need an engine, its random numbers or the captured log use FrameworkTest, the others
 * plain TEST.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "FrameworkFixture.h"
#include "game/framework/MaterialChanger.h"
#include "game/framework/MathTool.h"
#include "game/framework/MinMaxFloatValue.h"
#include "game/framework/MinMaxValue.h"
#include "game/framework/MoveAndAnimSpeedRatio.h"
#include "game/framework/PositionRotation.h"
#include "game/framework/StringTool.h"

namespace game {
namespace {

using test::FrameworkTest;

// Values below 1000, negative ones among them, come out unchanged. Larger ones keep at most three
// digits, cut and not rounded, with trailing zeros dropped: 12345 gives 12.3K, and 999999 stays
// 999K instead of becoming 1M.
TEST(StringTool, ShortensAtEveryBoundaryTruncatingInDouble) {
    struct Case {
        int value;
        const char* text;
    };
    const Case cases[] = {
        {-1500, "-1500"},  {0, "0"},          {999, "999"},
        {1000, "1K"},      {1234, "1.23K"},   {1150, "1.14K"},  // 1.15 × 100 is 114.99… in double
        {4350, "4.34K"},   {1010, "1.01K"},   {9999, "9.99K"},
        {10000, "10K"},    {12345, "12.3K"},  {99999, "99.9K"},
        {100000, "100K"},  {123456, "123K"},  {999999, "999K"},
        {1000000, "1M"},   {1234567, "1.23M"}, {9999999, "9.99M"},
        {10000000, "10M"}, {12345678, "12.3M"}, {99999999, "99.9M"},
        {100000000, "100M"}, {999999999, "999M"},
        {1000000000, "1B"}, {INT_MAX, "2.14B"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringTool::GetShortenStringValue(c.value), c.text) << c.value;
}

TEST_F(FrameworkTest, RangesDrawBothEndsAndNothingOutside) {
    EXPECT_EQ((MinMaxValue{3, 3}.Value()), 3);
    // Count is max minus min, not how many values can be drawn: from 2 to 7 there are six, but
    // Count gives 5.
    EXPECT_EQ((MinMaxValue{2, 7}.Count()), 5);
    EXPECT_FLOAT_EQ((MinMaxFloatValue{1, 2.5f}.Count()), 1.5f);

    std::set<int> seen;
    MinMaxValue dice{1, 3};
    for (int i = 0; i < 200; ++i) seen.insert(dice.Value());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // The upper end is included, so a draw that computed max + 1 in int would overflow here.
    EXPECT_EQ((MinMaxValue{INT_MAX, INT_MAX}.Value()), INT_MAX);

    // This seed's first draw is the generator's top value: the upper end comes out exactly.
    ef::Random::InitState(14784396u);
    // The seed fits the generator's present algorithm; if that changes, another seed has to be
    // found for this check.
    EXPECT_EQ((MinMaxFloatValue{1, 2}.Value()), 2.0f);
    for (int i = 0; i < 200; ++i) {
        float v = MinMaxFloatValue{1, 2}.Value();
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 2.0f);
    }
}

// The vector (3, 4, 0) is exactly 5 long and counts as outside. The last case shows that the
// length decides and not the sign of a component.
TEST(MathTool, RangeIsStrict) {
    EXPECT_FALSE(MathTool::IsVectorInRange({3, 4, 0}, 5));
    EXPECT_TRUE(MathTool::IsVectorInRange({3, 3.99f, 0}, 5));
    EXPECT_FALSE(MathTool::IsVectorInRange({0, 0, -6}, 5));
}

TEST(MaterialChanger, LerpsEveryChannelWithTheFactorClamped) {
    ef::Color from{0, 1, 0.5f, 0}, to{1, 0, 0.5f, 1};
    // Exact comparison works because quarters and halves have no rounding error in binary. Alpha
    // is blended like the other channels, and factors beyond the ends act as 1 and 0.
    EXPECT_EQ(MaterialChanger::Lerp(from, to, 0.25f), (ef::Color{0.25f, 0.75f, 0.5f, 0.25f}));
    EXPECT_EQ(MaterialChanger::Lerp(from, to, 3), to);
    EXPECT_EQ(MaterialChanger::Lerp(from, to, -1), from);
}

TEST_F(FrameworkTest, PositionRotationCapturesAndRestoresLocalOrWorldPose) {
    auto* parent = ef::GameObject::Create("Parent")->GetTransform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(ef::Math::Euler(0, 90, 0));
    auto* node = ef::GameObject::Create("Node", parent)->GetTransform();
    node->SetLocalPosition({0, 0, 2});

    // Both poses are taken before the node moves. The flag given to CopyTo must be the one used
    // for the capture, or local numbers would be applied as world ones.
    PositionRotation local(*node, true), world(*node, false);
    EXPECT_EQ(local.Position, ef::Vector3(0, 0, 2));
    EXPECT_NEAR(world.Position.x, 12, 1e-5f);  // yaw 90 turns local +Z into world +X

    node->SetPosition({0, 0, 0});
    world.CopyTo(*node, false);
    EXPECT_NEAR(glm::distance(node->GetPosition(), ef::Vector3(12, 0, 0)), 0, 1e-5f);
    local.CopyTo(*node, true);
    EXPECT_NEAR(glm::distance(node->GetLocalPosition(), ef::Vector3(0, 0, 2)), 0, 1e-5f);
    // The node has no rotation of its own, so after the local restore its world rotation must
    // equal the parent's.
    EXPECT_NEAR(ef::Math::Angle(node->GetRotation(), parent->GetRotation()), 0, 1e-3f);
}

TEST_F(FrameworkTest, AnimationSpeedFollowsMovementSpeedAndSurvivesAnUnsetRatio) {
    auto* go = ef::GameObject::Create("Guard");
    auto* ratio = go->AddComponent<MoveAndAnimSpeedRatio>();
    // The ratio is a divisor, so at zero the method logs the field's name and returns the default
    // speed instead of dividing.
    EXPECT_FLOAT_EQ(ratio->GetAnimationSpeed(3), 1.0f);  // ratio never set: default speed
    EXPECT_TRUE(Logged("_movementSpeedRatio is 0"));

    test::SetFields(*ratio, {{"_movementSpeedRatio", 2.0}, {"_defaultMoveAnimSpeed", 1.5}});
    EXPECT_FLOAT_EQ(ratio->GetAnimationSpeed(3), 2.25f);  // 1.5 × 3 / 2
}

}  // namespace
}  // namespace game
