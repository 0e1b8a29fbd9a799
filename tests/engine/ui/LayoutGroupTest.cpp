/*
 * Checks where layout groups put their children, in screen pixels with y pointing up. Each test
 * builds a parent with a group and some children, runs Frame so the layout is applied, and
 * compares top-left corners; after a change to the group or its children another Frame is needed
 * before positions are read again.
 */
#include "engine/ui/UiFixture.h"

using namespace uitest;

namespace {
// A Rect starts at its lower left corner, so the top is y + height: 100 + 200 = 300 for Row.
Vector2 TopLeft(RectTransform* rt) {
    Rect r = rt->ScreenRect();
    return {r.x, r.y + r.height};
}
}  // namespace

TEST_F(UiFixture, HorizontalAndVerticalGroupsStackWithPaddingAndSpacing) {
    RectTransform* row = Node("Row", nullptr, {0, 0}, {0, 0}, {100, 100}, {600, 200});
    auto* h = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    // The first value insets from the left and the third from the top, which puts A at 100 + 10
    // and 300 - 20.
    h->SetPadding({10, 0, 20, 0});
    h->SetSpacing(5);
    RectTransform* a = Node("A", row->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    RectTransform* b = Node("B", row->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 60});
    RectTransform* hidden = Node("Hidden", row->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 60});
    hidden->GetGameObject()->SetActive(false);
    RectTransform* c = Node("C", row->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
    Frame();
    // Row's top-left is (100, 300).
    EXPECT_EQ(TopLeft(a), Vector2(110, 280));
    // A's left edge, its width and the spacing: 110 + 100 + 5.
    EXPECT_EQ(TopLeft(b), Vector2(215, 280));
    EXPECT_EQ(TopLeft(c), Vector2(300, 280));  // the inactive child takes no place

    hidden->GetGameObject()->SetActive(true);
    Frame();
    // Hidden now sits at 300, so C moves on by its width and one gap: 300 + 80 + 5.
    EXPECT_EQ(TopLeft(c), Vector2(385, 280));

    RectTransform* column = Node("Column", nullptr, {0, 0}, {0, 0}, {700, 100}, {200, 600});
    auto* v = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(10);
    v->SetControlChildSize(true);
    v->SetPadding({5, 5, 0, 0});
    RectTransform* top = Node("Top", column->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 40});
    RectTransform* next = Node("Next", column->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 40});
    Frame();
    EXPECT_EQ(TopLeft(top), Vector2(705, 700));
    // One child height and one gap below Top: 700 - 40 - 10. Controlling the size leaves the
    // heights at 40 here.
    EXPECT_EQ(TopLeft(next), Vector2(705, 650));
    // The column's 200 less 5 of padding on each side.
    EXPECT_FLOAT_EQ(next->Size().x, 190);  // stretched across the column
}

TEST_F(UiFixture, GridFillsRowsAndAFixedRowCountMakesAStrip) {
    RectTransform* g = Node("Grid", nullptr, {0, 0}, {0, 0}, {0, 0}, {330, 400});
    auto* grid = g->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Node("Cell", g->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
    Frame();
    EXPECT_EQ(TopLeft(cells[0]), Vector2(0, 400));
    EXPECT_EQ(TopLeft(cells[2]), Vector2(220, 400));
    // Three cells and two gaps take 320, a fourth would need 430. The second row starts at 400 -
    // 50 - 5.
    EXPECT_EQ(TopLeft(cells[3]), Vector2(0, 345));  // three per row fit in 330
    // The cell size replaces the 1 by 1 the children were made with.
    EXPECT_EQ(cells[4]->Size(), Vector2(100, 50));

    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount, 1);
    grid->SetPadding({40, 0, 0, 0});
    Frame();
    // All five cells stay in one row even though this one starts at 480, beyond the grid's width
    // of 330.
    EXPECT_EQ(TopLeft(cells[4]), Vector2(40 + 4 * 110, 400));
    int columns, rows;
    grid->GridSize(columns, rows);
    EXPECT_EQ(columns, 5);
    EXPECT_EQ(rows, 1);
}
