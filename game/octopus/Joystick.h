#pragma once
// An optional on-screen stick that shows what the touch panel reads: a ring appears
// where the finger went down and a knob follows the finger's offset, held inside the
// ring. It only listens to the panel; steering never depends on it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace ef { class Canvas; class RectTransform; }

namespace game {

class Joystick : public ef::Behaviour {
    EF_COMPONENT(Joystick, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<Joystick>& t);

    void Start() override;
    void OnDestroy() override;

    void OnTapDown(ef::Vector3 point);
    void OnTapUp(ef::Vector3 point);
    /// `direction` is the panel's raw pixel offset laid on the ground plane (x, 0, y).
    void OnDrag(ef::Vector3 direction);
    void OnLevelFinish();

    bool IsDragged() const { return _isDragged; }
    /// How far the knob may leave the ring's centre, in screen pixels.
    float KnobReach() const;

    ef::Ref<ef::GameObject> _inner;
    ef::Ref<ef::GameObject> _outer;
    float _innerBias = 0;

private:
    void Show(bool visible);
    void Subscribe(bool on);

    ef::Canvas* _canvas = nullptr;
    float _outerSize = 0;
    float _innerSize = 0;
    bool _isDragged = false;
    bool _subscribed = false;
};

}  // namespace game
