#pragma once
// The shop's horizontal carousel of cards. Its node carries the scroll view (content =
// this node, viewport = a parent node), a grid layout whose children are the cells, and
// the node's rectangle. While open, a finger swipes the cards (the scroll view does the
// dragging); on release the cell nearest to the centre mark is chosen, the view glides
// to it with an accelerating approach and CellChanged reports the cell's sibling index.
// The cell already chosen counts `_selectDistance` farther away than it is, so a short
// swipe is enough to leave it.
//
// Closed (the initial state) it rests scrolled past its left end at `_rightBorder` and
// ignores the pointer. It opens and closes only through SetPadding.
//
// Main thread only; the snap, choose-cell and closing routines run on this component,
// the background alignment on the shared routine host under "_scrollRect_AlgnBack".
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/framework/Handlers.h"
#include "game/interface/IScrollRectSelector.h"

namespace ef {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace ef

namespace game {

class UIMoveTween;

class ScrollRectSelector : public ef::Behaviour, public IScrollRectSelector {
    EF_COMPONENT(ScrollRectSelector, ef::Behaviour)
public:
    using CellChangedHandler = Event<int>;

    static void Reflect(ef::TypeBuilder<ScrollRectSelector>& t);

    /// True when opened through SetPadding(true), false when closed through SetPadding(false).
    BoolHandler::Access& PaddnigChanged() { return _paddnigChanged; }
    /// The sibling index of the cell chosen after a swipe.
    CellChangedHandler::Access& CellChanged() { return _cellChanged; }

    /// Opens (true) or closes (false) the carousel, then raises PaddnigChanged(value).
    void SetPadding(bool value);
    /// Opens or closes without raising the event (`emmidiete` has no effect).
    void SetPadding(bool value, bool emmidiete) override;
    /// Selects cell `num` and glides to it; raises nothing. A pointer release within
    /// 0.2 s after it does not choose a cell.
    void SetCellNum(int num);
    /// Measures the cells and lays the carousel out; run once, after the cells exist.
    void UpdateScale(bool zeroChilds);
    /// The normalised horizontal scroll position.
    void SetHorizontal(float value);
    /// Stops the background alignment (before the carousel is destroyed).
    void Stop() override;

    int SelectedNum() const { return _selectedNum; }
    void SetSelectedNum(int num) { _selectedNum = num; }
    float Width() const { return _width; }
    bool IsHidden() const { return _isHidden; }
    bool IsDragged() const { return _isDragged; }
    /// A snap or the choice after a release is under way: the cards are still moving
    /// (a finger merely resting on them is not).
    bool IsMoving() const;
    /// The normalised scroll position that puts cell `num` on the centre mark.
    float CellPosition(int num) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Tunables (scene data).
    float _sensetivity = 4;        ///< base speed of the snap and its growth per second
    ef::Ref<ef::Transform> _center;
    ef::Ref<UIMoveTween> _moveTween;
    ef::Ref<ef::RectTransform> _background;
    float _selectDistance = 120;   ///< canvas units; scaled by the canvas once in UpdateScale
    float _rightBorder = -0.3f;    ///< normalised position of the closed carousel
    float _hideDuration = 0.5f;
    float _backHiddenScale = 0.1f;
    float _backDurationShow = 0.3f;
    float _backDurationHide = 0.3f;

private:
    void UnTap();
    ef::Routine CorSetPosition();
    ef::Routine CorMoveAtPosition(float target, float speed);
    ef::Routine MoveAtZero();
    ef::Routine AlignBackground();
    void StartSnap(float target, float speed);
    void StopSnap();
    void StopChoice();
    float ScrollPosition() const;

    static constexpr const char* _aligBackKey = "_scrollRect_AlgnBack";
    static constexpr const char* _alignHorizontal = "_scrollRect_AlgnBHorizontal";

    BoolHandler _paddnigChanged;
    CellChangedHandler _cellChanged;
    std::vector<ef::Ref<ef::RectTransform>> _children;
    bool _isDragged = false;
    float _backScale = 1;
    ef::Ref<ef::RectTransform> _rect;
    ef::Ref<ef::ScrollRect> _scrollRect;
    ef::Ref<ef::GridLayoutGroup> _grid;
    int _childsCount = 0;
    int _selectedNum = 0;
    float _cellSize = 0;
    float _width = 0;
    ef::RoutineHandle _moveCoroutine;
    ef::RoutineHandle _choiceCoroutine;
    float _nextUnTapTime = 0;
    int _leftPadding = 0;
    bool _isHidden = true;
    float _time = 0;
};

}  // namespace game
