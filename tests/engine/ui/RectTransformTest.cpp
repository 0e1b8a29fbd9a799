#include "engine/tween/Tweens.h"
#include "engine/ui/UiFixture.h"

using namespace uitest;

namespace {
void ExpectRect(const Rect& r, float x, float y, float w, float h, float eps = 0.01f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}
}  // namespace

TEST_F(UiFixture, AnchoringFollowsTheScreenAtTwoSizes) {
    // A badge 20 units in from the top-right corner, a bar stretched along the bottom.
    RectTransform* badge = Node("Badge", nullptr, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
    RectTransform* bar = Node("Bar", nullptr, {0, 0}, {0.5f, 0}, {0, 10}, {0, 40});
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetSizeDelta({-40, 40});
    Frame();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    ExpectRect(badge->ScreenRect(), 960, 1850, 100, 50);
    ExpectRect(bar->ScreenRect(), 20, 10, 1040, 40);

    // Half the resolution: everything halves, still in the same corners.
    Input::SetScreenSize({540, 960});
    Frame();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    ExpectRect(badge->ScreenRect(), 480, 925, 50, 25);
    ExpectRect(bar->ScreenRect(), 10, 5, 520, 20);
    ExpectRect(badge->CanvasRect(), 960, 1850, 100, 50);

    // A taller phone: the factor blends width and height; the badge stays in its corner.
    Input::SetScreenSize({1080, 2400});
    Frame();
    float k = std::sqrt(2400.0f / 1920.0f);
    EXPECT_NEAR(canvas->ScaleFactor(), k, 1e-4f);
    EXPECT_NEAR(canvas->CanvasSize().x, 1080 / k, 0.01f);
    Rect r = badge->ScreenRect();
    EXPECT_NEAR(r.x + r.width, 1080 - 20 * k, 0.01f);
    EXPECT_NEAR(r.y + r.height, 2400 - 20 * k, 0.01f);
    EXPECT_NEAR(bar->ScreenRect().width, 1080 - 40 * k, 0.01f);
}

TEST_F(UiFixture, MovesOfTheTransformBecomeTheAnchoredPosition) {
    RectTransform* rt = Node("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    Frame();
    Vector3 world = rt->GetTransform()->GetPosition();
    EXPECT_NEAR(world.x, 540, 1e-3f);
    EXPECT_NEAR(world.y, 960, 1e-3f);
    // A world-space tween slides it 300 pixels down (scale factor 1: 300 units).
    Tweens::Move(rt->GetTransform(), world + Vector3(0, -300, 0), 0.2f);
    Frames(20);
    EXPECT_NEAR(rt->AnchoredPosition().y, -300, 1e-3f);
    // ...and the layout keeps it there when the screen changes.
    Input::SetScreenSize({540, 960});
    Frames(2);
    EXPECT_NEAR(rt->GetTransform()->GetPosition().y, 480 - 150, 1e-3f);
    // Changing the pivot keeps the rectangle where it is.
    Rect before = rt->ScreenRect();
    rt->SetPivot({0, 1});
    Frame();
    ExpectRect(rt->ScreenRect(), before.x, before.y, before.width, before.height);
    // Re-parenting with the world pose kept keeps it on screen.
    RectTransform* holder = Node("Holder", nullptr, {0, 0}, {0, 0}, {100, 100}, {50, 50});
    rt->GetTransform()->SetParent(holder->GetTransform(), true);
    Frame();
    ExpectRect(rt->ScreenRect(), before.x, before.y, before.width, before.height);
}

TEST_F(UiFixture, RotatedAndScaledRectanglesHitTestInTheirOwnSpace) {
    RectTransform* rt = Node("Diamond", nullptr, {0, 0}, {0.5f, 0.5f}, {500, 500}, {100, 100});
    rt->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    Frame();
    EXPECT_TRUE(rt->ContainsScreenPoint({500, 565}));   // inside the top corner of the diamond
    EXPECT_FALSE(rt->ContainsScreenPoint({545, 545}));  // inside the unrotated square only
    rt->GetTransform()->SetLocalScale({0, 0, 0});       // hidden by scale 0: contains nothing
    EXPECT_FALSE(rt->ContainsScreenPoint({500, 500}));
}
