#include "engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// A 400-wide viewport at x 100..500 over a strip of 5 cells of 200 (1000 wide).
struct ScrollFixture : UiFixture {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> changes;

    void SetUp() override {
        UiFixture::SetUp();
        RectTransform* view = Node("View", nullptr, {0, 0}, {0, 0}, {100, 800}, {400, 300});
        view->GetGameObject()->AddComponent<Image>();
        view->GetGameObject()->AddComponent<RectMask2D>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        content = Node("Content", view->GetTransform(), {0, 0}, {0, 0}, {0, 0}, {1000, 300});
        for (int i = 0; i < 5; ++i)
            Node("Cell", content->GetTransform(), {0, 0}, {0.5f, 0.5f}, {100 + 200 * i, 150}, {200, 300})
                ->GetGameObject()
                ->AddComponent<Image>();
        scroll->SetContent(content);
        scroll->OnValueChanged().AddListener([this](Vector2 v) { changes.push_back(v); });
        Frame();
    }
    float ContentLeft() { return content->ScreenRect().x; }
    // Drags by `dx` pixels over `frames` frames, then lets go.
    void Swipe(float dx, int frames, float fromX = 300) {
        Pointer(PointerPhase::Down, {fromX, 950});
        Frame();
        for (int i = 1; i <= frames; ++i) {
            Pointer(PointerPhase::Move, {fromX + dx * i / frames, 950});
            Frame();
        }
        Pointer(PointerPhase::Up, {fromX + dx, 950});
        Frame();
    }
};

}  // namespace

TEST_F(ScrollFixture, NormalisedAndContentPositionsReadAndWriteTheSameState) {
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    // Half of the 600 hidden units scrolled: the content's left edge 300 left of the view's.
    EXPECT_NEAR(ContentLeft(), 100 - 300, 1e-3f);
    EXPECT_NEAR(scroll->ContentPosition().x, -300, 1e-3f);
    scroll->SetContentPosition({-600, 0});
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 1e-5f);
    // Past the ends is allowed while horizontal scrolling is off (a closed carousel).
    scroll->SetHorizontal(false);
    scroll->SetHorizontalNormalizedPosition(-0.3f);
    Frames(30);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), -0.3f, 1e-4f);
    EXPECT_FALSE(changes.empty());
}

TEST_F(ScrollFixture, ElasticEdgesSpringBackAndClampedOnesHold) {
    Swipe(300, 10);  // pulling right at the left end: the content follows, less and less
    EXPECT_GT(ContentLeft(), 100.0f);
    EXPECT_LT(ContentLeft(), 100.0f + 300);
    Frames(90);
    EXPECT_NEAR(ContentLeft(), 100, 0.05f);
    EXPECT_EQ(scroll->Velocity(), Vector2(0));

    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetHorizontalNormalizedPosition(1.0f);
    Frame();
    Swipe(-300, 10);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(ScrollFixture, InertiaGlidesOnAndSettles) {
    Swipe(-120, 4);  // a quick flick to the left
    float released = scroll->HorizontalNormalizedPosition();
    EXPECT_LT(scroll->Velocity().x, -100.0f);
    Frames(240);
    float settled = scroll->HorizontalNormalizedPosition();
    EXPECT_GT(settled, released + 0.05f);  // it kept going after the finger left
    EXPECT_LE(settled, 1.0f + 1e-4f);
    EXPECT_EQ(scroll->Velocity(), Vector2(0));
    Frames(30);
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), settled);  // at rest
}

TEST_F(ScrollFixture, SnapPointsCatchTheReleasedView) {
    scroll->SetSnapPoints(4);  // 0, 1/3, 2/3, 1
    scroll->SetInertia(false);
    Swipe(-140, 6);  // 140 of 600 hidden units: nearest point 1/3
    Frames(120);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1.0f / 3);
    Swipe(-60, 6);  // 0.43: still nearest 1/3
    Frames(120);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1.0f / 3);
}

TEST_F(ScrollFixture, SnappingPicksTheNearestPointInEitherDirection) {
    scroll->SetSnapPoints(4);  // 0, 1/3, 2/3, 1 = content offsets 0, 200, 400, 600
    scroll->SetInertia(false);
    struct Case {
        float start, dx, expected;
    };
    // The view follows the finger from where the drag began, one sixth of the swipe in
    // (where it passed the drag threshold): a swipe of 150 moves it 125 units, 0.21 of the strip.
    const Case cases[] = {
        {0, -40, 0},                 // 0.06: a nudge falls back
        {1.0f / 3, -150, 2.0f / 3},  // 0.54: on to the next point
        {2.0f / 3, -150, 1},         // 0.88: to the far end
        {1, 72, 1},                  // 0.90 back: not far enough
        {1, 150, 2.0f / 3},          // 0.79 back: the previous point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " by " << c.dx);
        scroll->SetHorizontalNormalizedPosition(c.start);
        Frame();
        Swipe(c.dx, 6);
        Frames(120);
        EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), c.expected);
    }
    // A flick with inertia glides first, then still comes to rest on a point.
    scroll->SetInertia(true);
    scroll->SetHorizontalNormalizedPosition(0);
    Frame();
    Swipe(-120, 4);
    Frames(300);
    float rest = scroll->HorizontalNormalizedPosition();
    EXPECT_GT(rest, 0.2f);  // it went past the nudge that would fall back to 0
    EXPECT_NEAR(rest * 3, std::round(rest * 3), 1e-5f) << rest;
    EXPECT_EQ(scroll->Velocity(), Vector2(0));
}
