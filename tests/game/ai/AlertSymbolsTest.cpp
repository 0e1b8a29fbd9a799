// The alert symbols above a guard's head: the question mark's blinking and the pictures
// painted for the symbols.
#include "GuardFixture.h"

#include "engine/animation/Animator.h"
#include "engine/render/Texture.h"
#include "game/ai/AlertSymbolSprite.h"
#include "game/ai/QuestionMark.h"

namespace aitest {
namespace {

// The test sets `animator` before calling Blinks, which dereferences it unchecked.
class AlertSymbols : public GuardTest {
protected:
    /// Runs `seconds` and returns the game times at which the symbol's blink was asked for.
    std::vector<double> Blinks(float seconds) {
        std::vector<double> at;
        // Adding a half rounds to the nearest whole frame, so a quotient that lands just under an
        // integer does not lose a frame.
        for (int i = 0, n = static_cast<int>(seconds / Frame + 0.5f); i < n; ++i) {
            engine->Frame(Frame);
            // The trigger is read after each frame and cleared by hand, so one request is counted
            // once and the next can be seen. The recorded time is that of the frame in which the
            // request showed up.
            if (animator->Parameters().GetTrigger(game::QuestionMark::ANIMATOR_ENABLE_NAME)) {
                at.push_back(ef::Time::TimeSinceStart());
                animator->ResetTrigger(game::QuestionMark::ANIMATOR_ENABLE_NAME);
            }
        }
        return at;
    }

    ef::GameObject* symbol = nullptr;
    ef::Animator* animator = nullptr;
};

TEST_F(AlertSymbols, TheQuestionMarkBlinksAtRandomWithinItsDelayWhileShownAndStartsOverWhenShownAgain) {
    symbol = ef::GameObject::Create("Attention Symbol");
    animator = symbol->AddComponent<ef::Animator>();
    auto* mark = symbol->AddComponent<game::QuestionMark>();
    // Wired before Wake(), so the mark already has its animator when it wakes.
    mark->_animator = animator;
    Wake();
    const double shownAt = ef::Time::TimeSinceStart();
    std::vector<double> blinks = Blinks(40);
    // Even if every wait took the full 2 s, 40 s would hold about 20 blinks, so 12 leaves a wide
    // margin. The assertion also guards the blinks[0] below.
    ASSERT_GT(blinks.size(), 12u) << "about one blink a second with a delay of up to 2 s";
    // The wait from being shown to the first blink counts like the gaps between blinks.
    double longest = blinks[0] - shownAt, shortest = longest;
    for (size_t i = 1; i < blinks.size(); ++i) {
        longest = std::max(longest, blinks[i] - blinks[i - 1]);
        shortest = std::min(shortest, blinks[i] - blinks[i - 1]);
    }
    // Blinks are only noticed at frame ends, so a wait may read up to one frame longer than the
    // delay.
    EXPECT_LE(longest, mark->_maxStartDelay + Frame + 1e-6);
    EXPECT_GT(longest, 1.0) << "the waits are drawn, not fixed";
    // Together with the check above this needs one wait over 1 s and one under it, which no fixed
    // interval can give.
    EXPECT_LT(shortest, 1.0);

    symbol->SetActive(false);
    // Five seconds is more than twice the longest delay, so silence here cannot be just a long
    // wait.
    EXPECT_TRUE(Blinks(5).empty()) << "a hidden symbol does not blink";
    symbol->SetActive(true);
    const double again = ef::Time::TimeSinceStart();
    // Three seconds exceeds the 2 s delay, so a restarted mark must blink at least once.
    blinks = Blinks(3);
    ASSERT_FALSE(blinks.empty());
    EXPECT_LE(blinks[0] - again, mark->_maxStartDelay + Frame + 1e-6);
}

TEST_F(AlertSymbols, TheSymbolPicturesAreBoldGlyphsOnClearGround) {
    using game::AlertSymbolShape;
    auto question = game::AlertSymbolSprite::Picture(AlertSymbolShape::Question);
    auto exclamation = game::AlertSymbolSprite::Picture(AlertSymbolShape::Exclamation);
    ASSERT_TRUE(question && exclamation);
    // This compares the returned handles, not the pixels: a second request must yield the same
    // texture.
    EXPECT_EQ(question, game::AlertSymbolSprite::Picture(AlertSymbolShape::Question)) << "painted once, shared";
    EXPECT_FALSE(game::AlertSymbolSprite::Picture(static_cast<AlertSymbolShape>(7)));
    const int n = game::AlertSymbolSprite::PictureSize;
    // Texture rows run top first; the glyphs were drawn with y up.
    auto alpha = [n](const ef::Texture& t, int x, int yUp) { return t.GetPixel(x, n - 1 - yUp).a; };
    for (const auto& picture : {question, exclamation}) {
        EXPECT_EQ(alpha(*picture, 2, 2), 0.0f) << "clear corners";
        EXPECT_EQ(alpha(*picture, n - 3, n - 3), 0.0f);
        EXPECT_EQ(alpha(*picture, 64, 22), 1.0f) << "both have the dot below";
        EXPECT_EQ(picture->GetPixel(64, n - 1 - 22).r, 1.0f) << "white inside, to take the material's tint";
    }
    EXPECT_EQ(alpha(*exclamation, 64, 84), 1.0f) << "the exclamation mark's bar";
    // The same point is solid in one glyph and clear in the other, so swapped pictures would fail
    // here.
    EXPECT_EQ(alpha(*question, 64, 84), 0.0f) << "the hole of the question mark's hook";
    EXPECT_EQ(alpha(*question, 64 - 24, 90), 1.0f) << "the hook's left side";
}

}  // namespace
}  // namespace aitest
