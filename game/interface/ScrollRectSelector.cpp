/*
 * Turns a scroll view into a card picker that either rests closed at _rightBorder or stands open
 * with one cell on the centre mark. A finger's release runs from Update through UnTap to
 * CorSetPosition, which picks a cell, starts the glide and raises CellChanged; SetCellNum starts
 * the same glide without the picking or the event. The snap and the choice keep separate routine
 * handles, so a new one can cancel its predecessor. UpdateScale has to run before a swipe can
 * choose a cell, because it fills _children and _childsCount.
 */
#include "game/interface/ScrollRectSelector.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/CoroutineSupprot.h"
#include "game/interface/UIMoveTween.h"

namespace game {

EF_REGISTER_COMPONENT(ScrollRectSelector)

void ScrollRectSelector::Reflect(ef::TypeBuilder<ScrollRectSelector>& t) {
    t.Field("_sensetivity", &ScrollRectSelector::_sensetivity)
        .Field("_center", &ScrollRectSelector::_center)
        .Field("_moveTween", &ScrollRectSelector::_moveTween)
        .Field("_background", &ScrollRectSelector::_background)
        .Field("_selectDistance", &ScrollRectSelector::_selectDistance)
        .Field("_rightBorder", &ScrollRectSelector::_rightBorder)
        .Field("_hideDuration", &ScrollRectSelector::_hideDuration)
        .Field("_backHiddenScale", &ScrollRectSelector::_backHiddenScale)
        .Field("_backDurationShow", &ScrollRectSelector::_backDurationShow)
        .Field("_backDurationHide", &ScrollRectSelector::_backDurationHide);
}

void ScrollRectSelector::Awake() {
    _scrollRect = GetComponent<ef::ScrollRect>();
    _rect = GetComponent<ef::RectTransform>();
    _grid = GetComponent<ef::GridLayoutGroup>();
    // On the shared host the alignment survives the StopAllCoroutines calls in SetPadding, which
    // end this component's own routines.
    CoroutineSupprot::StartSupportCoroutine(_aligBackKey, AlignBackground());
}

void ScrollRectSelector::OnDestroy() {
    // The cells and the background alignment go with the carousel.
    if (ef::GameObject* go = GetGameObject(); go && !go->IsDestroyPending()) ef::Object::Destroy(go);
}

void ScrollRectSelector::Stop() { CoroutineSupprot::StopSupprotCoroutine(_aligBackKey); }

ef::Routine ScrollRectSelector::AlignBackground() {
    // Runs on the shared host, so it checks that both ends still exist every frame.
    ef::Ref<ScrollRectSelector> self(this);
    while (true) {
        // Waiting for the end of the frame lets this frame's scrolling happen first, so the
        // background takes the final position.
        co_await ef::WaitForEndOfFrame();
        if (!self) co_return;
        if (ef::RectTransform* back = self->_background.Get())
            back->GetTransform()->SetPosition(self->GetTransform()->GetPosition());
        co_await ef::NextFrame();
    }
}

float ScrollRectSelector::ScrollPosition() const {
    return _scrollRect ? _scrollRect->HorizontalNormalizedPosition() : 0.0f;
}

void ScrollRectSelector::SetHorizontal(float value) {
    if (_scrollRect) _scrollRect->SetHorizontalNormalizedPosition(value);
}

// With five cells, cell 2 lies at 2 / 4 = 0.5. A single cell, or none, gives 0 instead of a
// division by zero.
float ScrollRectSelector::CellPosition(int num) const {
    // The content is laid out so that 0 centres the first cell and 1 the last one.
    return _childsCount > 1 ? static_cast<float>(num) / static_cast<float>(_childsCount - 1) : 0.0f;
}

// The closing glide, MoveAtZero, keeps no handle and so does not count as moving here.
bool ScrollRectSelector::IsMoving() const {
    return _moveCoroutine.IsRunning() || _choiceCoroutine.IsRunning();
}

void ScrollRectSelector::Update() {
    // For about the first two seconds of frame time the view is pinned to _rightBorder. Opening
    // sets _time to 5, which ends the pin; otherwise it would overwrite the glide every frame.
    if (_time < 2) {
        SetHorizontal(_rightBorder);
        _time += ef::Time::DeltaTime();
    }
    if (_isHidden) return;
    if (_isDragged) {
        if (ef::Input::GetPointerUp(0)) {
            _isDragged = false;
            UnTap();
        }
    } else if (ef::Input::GetPointerDown(0) && _rect && _rect->ContainsScreenPoint(ef::Input::PointerPosition(0))) {
        // A glide left running would pull the content away from under the finger.
        StopSnap();
        _isDragged = true;
    }
}

void ScrollRectSelector::UnTap() {
    // Within this window the release belongs to the tap that called SetCellNum, and choosing the
    // nearest cell would override the tapped one.
    if (ef::Time::TimeSinceStart() < _nextUnTapTime) return;
    StopSnap();
    StopChoice();
    _choiceCoroutine = StartCoroutine(CorSetPosition());
}

ef::Routine ScrollRectSelector::CorSetPosition() {
    // The distances below are measured from laid-out positions, so layout is forced before the
    // wait and again after it, in case the cells changed during the frame.
    ef::UiSystem::Get().Layout(true);
    co_await ef::WaitForEndOfFrame();
    ef::UiSystem::Get().Layout(true);
    // Also the outer limit of the search: if no cell comes nearer than this, cell 0 is chosen.
    float best = 10000;
    int num = 0;
    ef::Vector3 center = _center ? _center->GetPosition() : GetTransform()->GetPosition();
    for (const auto& child : _children) {
        if (!child) continue;
        ef::Vector3 p = child->GetTransform()->GetPosition();
        float d = glm::length(ef::Vector2(center.x - p.x, center.y - p.y));
        int index = child->GetTransform()->GetSiblingIndex();
        // With a distance of 120, the chosen cell 50 away from the mark counts as 170, so a
        // neighbour 150 away wins.
        if (index == _selectedNum) d += _selectDistance;
        if (best > d) {
            num = index;
            best = d;
        }
    }
    // Stored before the event is raised, so a handler that reads SelectedNum gets the new cell.
    _selectedNum = num;
    StartSnap(CellPosition(num), _sensetivity);
    _cellChanged.Invoke(num);
}

void ScrollRectSelector::SetCellNum(int num) {
    // A choice still pending from the same release would undo the tapped selection.
    StopChoice();
    StopSnap();
    _selectedNum = num;
    StartSnap(CellPosition(num), _sensetivity);
    // Covers the opposite order, where Update sees the release only after this call and StopChoice
    // had nothing to cancel yet.
    _nextUnTapTime = static_cast<float>(ef::Time::TimeSinceStart()) + 0.2f;
}

void ScrollRectSelector::StartSnap(float target, float speed) {
    StopSnap();
    _moveCoroutine = StartCoroutine(CorMoveAtPosition(target, speed));
}

void ScrollRectSelector::StopSnap() {
    if (_moveCoroutine) StopCoroutine(_moveCoroutine);
    _moveCoroutine = {};
}

void ScrollRectSelector::StopChoice() {
    if (_choiceCoroutine) StopCoroutine(_choiceCoroutine);
    _choiceCoroutine = {};
}

ef::Routine ScrollRectSelector::CorMoveAtPosition(float target, float speed) {
    float current = speed;
    while (true) {
        float dt = ef::Time::DeltaTime();
        // Each frame covers a share of the distance still left. At speed 4 and a frame of 0.02 s
        // that is 8 %; with _sensetivity 4 the speed is 8 a second later and the share 16 %.
        float position = ef::Math::Lerp(ScrollPosition(), target, current * dt);
        SetHorizontal(position);
        current += _sensetivity * dt;
        // Ends within 0.001 of the normalised range, since approaching by shares need not land
        // exactly on the target. Clearing the handle lets IsMoving turn false.
        if (std::fabs(position * 100 - target * 100) <= 0.1f) {
            _moveCoroutine = {};
            co_return;
        }
        co_await ef::WaitForEndOfFrame();
        co_await ef::NextFrame();
    }
}

ef::Routine ScrollRectSelector::MoveAtZero() {
    float t = 0;
    while (true) {
        t += ef::Time::DeltaTime() / _hideDuration;
        // The start point is the current position, not a stored one, so the growing t speeds the
        // movement up: with 0.5 s and frames of 0.02 s, the first step covers 4 % of the remaining
        // way and the second 8 %. The last step sets the border exactly.
        SetHorizontal(ef::Math::Lerp(ScrollPosition(), _rightBorder, t));
        co_await ef::WaitForEndOfFrame();
        if (t > 1) {
            SetHorizontal(_rightBorder);
            co_return;
        }
        co_await ef::NextFrame();
    }
}

void ScrollRectSelector::SetPadding(bool value) {
    SetPadding(value, false);
    _paddnigChanged.Invoke(value);
}

// Acts only on a real change of state: opening an open carousel or closing a closed one does
// nothing, though the one-argument overload still raises its event.
void ScrollRectSelector::SetPadding(bool value, bool) {
    ef::Transform* back = _background ? _background->GetTransform() : nullptr;
    if (_isHidden && value) {
        _time = 5;
        // Ends a closing glide that may still be running; it has no handle, so StopSnap could not
        // reach it.
        StopAllCoroutines();
        _moveCoroutine = {};
        _choiceCoroutine = {};
        _isHidden = false;
        if (_moveTween) _moveTween->Show();
        _moveCoroutine = StartCoroutine(CorMoveAtPosition(CellPosition(_selectedNum), _sensetivity * 0.5f));
        if (_scrollRect) _scrollRect->SetHorizontal(true);
        if (back) ef::Tweens::ScaleX(back, _backScale, _backDurationHide).SetEase(ef::Ease::OutCubic);
    } else if (!_isHidden && !value) {
        if (_scrollRect) _scrollRect->SetHorizontal(false);
        StopAllCoroutines();
        _moveCoroutine = {};
        _choiceCoroutine = {};
        _isDragged = false;
        _isHidden = true;
        // Has to come after StopAllCoroutines, which would otherwise end this glide as well.
        StartCoroutine(MoveAtZero());
        if (_moveTween) _moveTween->Hide();
        if (back) ef::Tweens::ScaleX(back, _backHiddenScale, _backDurationShow).SetEase(ef::Ease::InCubic);
    }
}

// Must not be repeated: another run would add the cells to _children again, scale _selectDistance
// a second time and take the shrunken background width for the open one.
void ScrollRectSelector::UpdateScale(bool zeroChilds) {
    ef::Transform* self = GetTransform();
    _childsCount = zeroChilds ? 0 : self->ChildCount();
    ef::Vector2 cell = _grid ? _grid->CellSize() : ef::Vector2(0);
    float spacing = _grid ? _grid->Spacing().x : 0.0f;
    _cellSize = spacing + cell.x;
    _width = _cellSize * static_cast<float>(_childsCount);

    ef::RectTransform* viewport = _scrollRect ? _scrollRect->Viewport() : nullptr;
    // The viewport's laid-out width, so a viewport stretched across the screen works at
    // every screen proportion.
    float viewWidth = viewport ? viewport->GetRect().width : 0.0f;
    _leftPadding = zeroChilds ? 1000 : static_cast<int>(viewWidth * 0.5f - cell.x * 0.5f);
    if (_grid) {
        ef::RectOffset padding = _grid->Padding();
        padding.left = _leftPadding;
        _grid->SetPadding(padding);
    }
    if (_rect) {
        // Room for the padding on both sides, so the first and the last cell can each sit
        // on the centre mark without the view leaving the content.
        float width = _childsCount > 0 ? _width - spacing + 2.0f * static_cast<float>(_leftPadding) : _width;
        _rect->SetSizeDelta({width, _rect->SizeDelta().y});
        _rect->SetAnchoredPosition({0, 0});
    }
    for (ef::Transform* child : self->Children())
        if (auto* rt = child->GetGameObject()->GetComponent<ef::RectTransform>()) _children.emplace_back(rt);
    if (viewport)
        if (ef::Canvas* canvas = viewport->GetCanvas()) _selectDistance *= canvas->ScaleFactor();
    if (ef::RectTransform* back = _background.Get()) {
        ef::Transform* bt = back->GetTransform();
        // The open scale has to be read before the next line shrinks the background; SetPadding
        // returns to it on opening.
        _backScale = bt->GetLocalScale().x;
        bt->SetLocalScale({_backHiddenScale, 1, 1});
    }
}

}  // namespace game
