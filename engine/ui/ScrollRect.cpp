/*
 * Scrolls a content rectangle behind a viewport by changing the content's anchored position.
 * Dragging places the content directly from the pointer, while Step, run from LateUpdate, handles
 * what follows a release: springing back, coasting and settling on snap points. ContentBounds and
 * ViewBounds are both in the viewport's space, and Offset compares them to tell how far the
 * content must move to cover the view again. Step also measures the drag speed that coasting
 * starts from, and reports position changes to the listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/RectTransform.h"

namespace ef {

EF_REGISTER_COMPONENT(ScrollRect)

namespace {
// Below this speed (canvas units per second) a released view starts settling on its snap point.
constexpr float SnapStartSpeed = 150;

// Damps a pull past the edge so that it approaches the view size but never reaches it. A pull of
// 100 in a view of 200 shows as about 43: (1 - 1 / 1.275) * 200. The sign of the pull is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field("_content", &ScrollRect::_content)
        .Field("_viewport", &ScrollRect::_viewport)
        .Field("_horizontal", &ScrollRect::_horizontal)
        .Field("_vertical", &ScrollRect::_vertical)
        .Field("_movementType", &ScrollRect::_movementType)
        .Field("_elasticity", &ScrollRect::_elasticity)
        .Field("_inertia", &ScrollRect::_inertia)
        .Field("_decelerationRate", &ScrollRect::_decelerationRate)
        .Field("_snapPoints", &ScrollRect::_snapPoints);
}

void ScrollRect::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject()->AddComponent<RectTransform>();
}

// Drops a drag in progress and its speed, so the view does not go on moving when it is enabled
// again.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = Vector2(0);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::ContentPosition() const {
    RectTransform* c = _content.Get();
    return c ? c->AnchoredPosition() : Vector2(0);
}

void ScrollRect::SetContentPosition(Vector2 p) {
    if (RectTransform* c = _content.Get()) c->SetAnchoredPosition(p);
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = Viewport();
    return v ? v->GetRect() : Rect();
}

// The corners go through world space into the viewport's space, so the content's scale and
// rotation count as well.
Rect ScrollRect::ContentBounds() const {
    RectTransform* c = _content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return Rect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Transform* vt = v->GetTransform();
    Vector2 lo(1e30f), hi(-1e30f);
    for (const Vector3& w : corners) {
        Vector2 p(vt->InverseTransformPoint(w));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view counts as view-sized around its pivot, so it rests
    // aligned by its pivot instead of being pushed around.
    Vector2 size = hi - lo;
    Vector2 view = ViewBounds().Size();
    Vector2 pivot = c->Pivot();
    for (int a = 0; a < 2; ++a) {
        float excess = view[a] - size[a];
        if (excess > 0) {
            // The missing length is shared out by the pivot: content of 100 in a view of 300 with
            // pivot 1 gets all 200 on the low side, which keeps its high edge in place.
            lo[a] -= excess * pivot[a];
            hi[a] += excess * (1 - pivot[a]);
        }
    }
    return Rect::MinMax(lo, hi);
}

// The correction needed once the content has moved by `delta`, zero while it still covers the
// view. With a view of 0..300 and content of 0..1000, a delta of 50 opens a gap of 50 at the low
// edge and gives -50. Axes that do not scroll stay at zero.
Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset(0);
    if (_movementType == MovementType::Unrestricted) return offset;
    Rect c = ContentBounds(), v = ViewBounds();
    bool axes[2] = {_horizontal, _vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float min = c.Min()[a] + delta[a], max = c.Max()[a] + delta[a];
        float minOffset = v.Min()[a] - min, maxOffset = v.Max()[a] - max;
        if (minOffset < -0.001f) offset[a] = minOffset;
        else if (maxOffset > 0.001f) offset[a] = maxOffset;
    }
    return offset;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Rect c = ContentBounds(), v = ViewBounds();
    Vector2 out(0);
    for (int a = 0; a < 2; ++a) {
        float hidden = c.Size()[a] - v.Size()[a];
        if (hidden <= 0.001f) out[a] = v.Min()[a] > c.Min()[a] + 0.001f ? 1.0f : 0.0f;
        else out[a] = (v.Min()[a] - c.Min()[a]) / hidden;
    }
    return out;
}

// The inverse of NormalizedPosition: it finds where the content's low edge should be and shifts
// the content by the difference. The value is not clamped. A real move also stops the axis, so old
// speed does not carry the content away again.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content) return;
    Rect c = ContentBounds(), v = ViewBounds();
    float hidden = c.Size()[axis] - v.Size()[axis];
    float wantedMin = v.Min()[axis] - value * hidden;
    Vector2 p = content->AnchoredPosition();
    float moved = wantedMin - c.Min()[axis];
    if (std::fabs(moved) <= 0.0001f) return;
    p[axis] += moved;
    content->SetAnchoredPosition(p);
    _velocity[axis] = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedAxis(value.x, 0);
    SetNormalizedAxis(value.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }

Vector2 ScrollRect::LocalPointer(Vector2 screen) const {
    RectTransform* v = Viewport();
    return v ? v->ScreenToLocal(screen) : screen;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !_content) return;
    _dragging = true;
    _velocity = Vector2(0);
    _pointerStart = LocalPointer(e.position);
    _contentStart = ContentPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !IsActiveAndEnabled() || !_content) return;
    Vector2 delta = LocalPointer(e.position) - _pointerStart;
    if (!_horizontal) delta.x = 0;
    if (!_vertical) delta.y = 0;
    // Worked out from the start of the drag rather than from the last event, so corrections at the
    // edge do not add up and the content meets the finger again on the way back.
    Vector2 position = _contentStart + delta;
    // The bounds are measured where the content is now, so Offset needs the move from there and
    // not from the drag's start.
    Vector2 offset = Offset(position - ContentPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        // Past the edge the content follows the finger less and less.
        Vector2 view = ViewBounds().Size();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], view[a]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

// Needs at least two snap points, otherwise the step divides by zero; Step checks this. Five
// points give a step of 0.25, so 0.6 goes to 0.5.
float ScrollRect::SnapTarget(int axis) const {
    float n = NormalizedPosition()[axis];
    float step = 1.0f / (_snapPoints - 1);
    return std::clamp(std::round(n / step) * step, 0.0f, 1.0f);
}

// Unscaled time keeps scrolling independent of the game's time scale.
void ScrollRect::LateUpdate() { Step(Time::UnscaledDeltaTime()); }

void ScrollRect::Step(float dt) {
    // The drag speed below is divided by dt, so a zero step must not get through.
    if (!_content || dt <= 0) return;
    Vector2 offset = Offset(Vector2(0));
    bool axes[2] = {_horizontal, _vertical};
    if (!_dragging && (offset != Vector2(0) || _velocity != Vector2(0))) {
        Vector2 position = ContentPosition();
        for (int a = 0; a < 2; ++a) {
            if (!axes[a]) {
                _velocity[a] = 0;
                continue;
            }
            if (_movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = _velocity[a];
                position[a] = Math::SmoothDamp(position[a], position[a] + offset[a], speed, _elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                _velocity[a] = speed;
            } else if (_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, half a second leaves half the speed.
                _velocity[a] *= std::pow(_decelerationRate, dt);
                // Decay alone only approaches zero, so the last bit is cut off to let the view
                // come to rest.
                if (std::fabs(_velocity[a]) < 1) _velocity[a] = 0;
                position[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0;
            }
        }
        if (_movementType == MovementType::Clamped) position += Offset(position - ContentPosition());
        SetContentPosition(position);
    }
    if (_dragging && _inertia) {
        // Relies on _previousPosition still holding the position from the end of the last step, so
        // it must be updated after this.
        Vector2 fresh = (ContentPosition() - _previousPosition) / dt;
        // Blends in the new reading to smooth out jitter: a dt of 0.02 gives it a weight of 0.2.
        // The cap stops a long frame from overshooting.
        _velocity = glm::mix(_velocity, fresh, std::min(1.0f, dt * 10));
    }
    if (!_dragging && _snapPoints >= 2) {
        for (int a = 0; a < 2; ++a) {
            // Snapping waits until the axis has slowed down and any spring back to the edge is
            // finished, so the two do not pull against each other.
            if (!axes[a] || std::fabs(_velocity[a]) > SnapStartSpeed || Offset(Vector2(0))[a] != 0) continue;
            _velocity[a] = 0;
            float target = SnapTarget(a);
            float n = NormalizedPosition()[a];
            // Closes a share of the gap that depends on elapsed time, then lands exactly on the
            // target once it is within 0.0005.
            float next = std::fabs(target - n) < 0.0005f ? target : n + (target - n) * (1 - std::exp(-_snapSpeed * dt));
            if (next != n) SetNormalizedAxis(next, a);
        }
    }
    Vector2 position = ContentPosition();
    if (position != _previousPosition) {
        // Stored before the callback, so if a listener moves the content, the next step sees the
        // difference and reports it.
        _previousPosition = position;
        _onValueChanged.Invoke(NormalizedPosition());
    }
}

}  // namespace ef
