#include <gtest/gtest.h>

#include "engine/tween/Easing.h"

using namespace ef;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(Easing::Name(e));
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        // Out of range time clamps to the ends.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 2.0f), 1.0f);
    }
}

TEST(Easing, ShapesOfTheFamilies) {
    // In-out curves pass the middle at half way; in curves lag, out curves lead.
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce};
    for (Ease e : inOut) EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-4f) << Easing::Name(e);
    const Ease ins[] = {Ease::InSine, Ease::InQuad, Ease::InCubic, Ease::InExpo, Ease::InCirc};
    for (Ease e : ins) EXPECT_LT(Easing::Evaluate(e, 0.3f), 0.3f) << Easing::Name(e);
    const Ease outs[] = {Ease::OutSine, Ease::OutQuad, Ease::OutCubic, Ease::OutExpo, Ease::OutCirc, Ease::OutBounce};
    for (Ease e : outs) EXPECT_GT(Easing::Evaluate(e, 0.3f), 0.3f) << Easing::Name(e);
    EXPECT_NEAR(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::OutCubic, 0.5f), 0.875f, 1e-6f);
    // Back overshoots past the end, Elastic rings around it, Bounce never leaves 0..1.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
    float maxElastic = 0;
    for (float t = 0; t < 1; t += 0.01f) maxElastic = std::max(maxElastic, Easing::Evaluate(Ease::OutElastic, t));
    EXPECT_GT(maxElastic, 1.0f);
    for (float t = 0; t <= 1; t += 0.01f) {
        float b = Easing::Evaluate(Ease::OutBounce, t);
        EXPECT_GE(b, 0.0f);
        EXPECT_LE(b, 1.0f + 1e-6f);
    }
    // An out-of-range enum value falls back to the default curve instead of reading past the table.
    EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(999), 0.5f), Easing::Evaluate(Ease::OutQuad, 0.5f));
}
