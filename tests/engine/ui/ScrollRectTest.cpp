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
