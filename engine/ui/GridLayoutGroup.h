#pragma once
// Places the active children in cells of one size, filling rows (or columns) from the
// top-left. A constraint fixes the number of columns or rows; without one the grid
// fits as many cells per row as the width allows.
#include "engine/math/Types.h"
#include "engine/ui/LayoutGroup.h"

namespace ef {

class GridLayoutGroup final : public LayoutGroup {
    EF_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Axis { Horizontal, Vertical };  ///< which way cells fill first

    static void Reflect(TypeBuilder<GridLayoutGroup>& t);

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint c, int count);
    int ConstraintCount() const { return _constraintCount; }
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis a);

    void Arrange() override;
    /// Rows and columns the current children take.
    void GridSize(int& columns, int& rows) const;

private:
    Vector2 _cellSize{100, 100};
    Vector2 _spacing{0, 0};
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
    Axis _startAxis = Axis::Horizontal;
};

}  // namespace ef
