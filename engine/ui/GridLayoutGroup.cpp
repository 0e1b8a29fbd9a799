/*
 * Lays children out in a grid of equal cells. Arrange asks GridSize for the column and row counts,
 * aligns the resulting block inside the padding, then turns each child's index into a cell and
 * places it there. The setters only store a value and mark the layout dirty; they move nothing
 * themselves.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace ef {

EF_REGISTER_COMPONENT(GridLayoutGroup)

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Field("_cellSize", &GridLayoutGroup::_cellSize)
        .Field("_spacing", &GridLayoutGroup::_spacing)
        .Field("_constraint", &GridLayoutGroup::_constraint)
        .Field("_constraintCount", &GridLayoutGroup::_constraintCount)
        .Field("_startAxis", &GridLayoutGroup::_startAxis);
}

void GridLayoutGroup::SetCellSize(Vector2 size) { _cellSize = size; UiSystem::MarkLayoutDirty(); }
void GridLayoutGroup::SetSpacing(Vector2 spacing) { _spacing = spacing; UiSystem::MarkLayoutDirty(); }
void GridLayoutGroup::SetStartAxis(Axis a) { _startAxis = a; UiSystem::MarkLayoutDirty(); }

void GridLayoutGroup::SetConstraint(Constraint c, int count) {
    _constraint = c;
    // GridSize divides by this count, so it is kept at 1 or more.
    _constraintCount = std::max(1, count);
    UiSystem::MarkLayoutDirty();
}

void GridLayoutGroup::GridSize(int& columns, int& rows) const {
    int n = static_cast<int>(ActiveChildren().size());
    RectTransform* self = Self();
    float width = self ? self->Size().x - _padding.Horizontal() : 0;
    float height = self ? self->Size().y - _padding.Vertical() : 0;
    if (_constraint == Constraint::FixedColumnCount) {
        columns = _constraintCount;
        // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. With no children
        // the result is still 1.
        rows = std::max(1, (n + columns - 1) / columns);
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _constraintCount;
        columns = std::max(1, (n + rows - 1) / rows);
    } else if (_startAxis == Axis::Horizontal) {
        // The last cell has no spacing after it, so one spacing is added to the width: 320 wide
        // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps rounding
        // from losing a cell that fits exactly.
        columns = std::max(1, static_cast<int>(std::floor((width + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x))));
        rows = std::max(1, (n + columns - 1) / columns);
    } else {
        rows = std::max(1, static_cast<int>(std::floor((height + _spacing.y + 0.001f) / (_cellSize.y + _spacing.y))));
        columns = std::max(1, (n + rows - 1) / rows);
    }
}

void GridLayoutGroup::Arrange() {
    RectTransform* self = Self();
    if (!self) return;
    std::vector<RectTransform*> children = ActiveChildren();
    int columns, rows;
    GridSize(columns, rows);
    Vector2 inner = self->Size() - Vector2(_padding.Horizontal(), _padding.Vertical());
    Vector2 block(columns * _cellSize.x + (columns - 1) * _spacing.x, rows * _cellSize.y + (rows - 1) * _spacing.y);
    // The block counts whole columns even when children do not fill them. Inner width 400, block
    // 320 and an anchor of 0.5 shift it by 40; a block larger than the inner area gets a negative
    // shift. Y is flipped because offsets here run down from the top.
    Vector2 offset((inner.x - block.x) * AnchorX(_childAlignment), (inner.y - block.y) * (1 - AnchorY(_childAlignment)));
    for (size_t i = 0; i < children.size(); ++i) {
        int index = static_cast<int>(i);
        int col, row;
        // A fixed count decides the fill order by itself; the start axis matters only when the
        // constraint is Flexible.
        bool rowMajor = _constraint == Constraint::FixedColumnCount ||
                        (_constraint == Constraint::Flexible && _startAxis == Axis::Horizontal);
        if (rowMajor) {
            // With 3 columns, index 4 lands in column 1 of row 1.
            col = index % columns;
            row = index / columns;
        } else {
            row = index % rows;
            col = index / rows;
        }
        Vector2 topLeft(_padding.left + offset.x + col * (_cellSize.x + _spacing.x),
                        _padding.top + offset.y + row * (_cellSize.y + _spacing.y));
        Place(children[i], topLeft, _cellSize);
    }
    Remember();
}

}  // namespace ef
