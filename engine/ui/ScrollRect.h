#pragma once
// A scroll view: the content rectangle moves inside the viewport when dragged, keeps
// gliding after release (inertia, slowed by the deceleration rate per second), and is
// held to the viewport's edges: hard (clamped) or springing back (elastic). Positions
// are readable and settable as the content's anchored position or as a normalised
// position (0 = content's left/bottom edge at the viewport's, 1 = right/top edge at the
// viewport's; values outside 0..1 are allowed and show the content past its ends).
// With snap points set, a released, slowed view settles on the nearest of them.
// Moves are applied in LateUpdate on real time, so scrolling works while paused.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEvent.h"

namespace ef {

class RectTransform;

class ScrollRect final : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    EF_COMPONENT(ScrollRect, Behaviour)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    static void Reflect(TypeBuilder<ScrollRect>& t);

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    /// The viewport (this node's rectangle unless set).
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool h) { _horizontal = h; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType m) { _movementType = m; }
    /// Seconds the elastic spring takes to pull the content back.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float e) { _elasticity = e; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool i) { _inertia = i; }
    /// Fraction of the velocity left after one second of gliding.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float r) { _decelerationRate = r; }
    /// Evenly spaced normalised positions to settle on (0: no snapping; n: 0, 1/(n-1), ..., 1).
    int SnapPoints() const { return _snapPoints; }
    void SetSnapPoints(int n) { _snapPoints = n; }

    /// Canvas units per second.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = Vector2(0); }
    bool IsDragging() const { return _dragging; }

    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 anchoredPosition);
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    /// Runs with the normalised position whenever the content moves.
    UiEvent<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    /// One step of gliding and springing back (LateUpdate calls it with real time).
    void Step(float deltaSeconds);

private:
    /// The content's rectangle and the viewport's, both in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    /// How far the content must move to be back inside its limits (enabled axes only).
    Vector2 Offset(Vector2 delta) const;
    Vector2 LocalPointer(Vector2 screen) const;
    void SetNormalizedAxis(float value, int axis);
    float SnapTarget(int axis) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = false;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    int _snapPoints = 0;
    float _snapSpeed = 12;  ///< 1/seconds of the snap's approach

    Vector2 _velocity{0};
    bool _dragging = false;
    Vector2 _pointerStart{0};
    Vector2 _contentStart{0};
    Vector2 _previousPosition{0};
    Vector2 _lastNormalized{-1e9f};
    Vector2 _springVelocity{0};
    UiEvent<Vector2> _onValueChanged;
};

}  // namespace ef
