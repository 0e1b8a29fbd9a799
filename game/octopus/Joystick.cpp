/*
 * Draws the touch panel's drag as a ring and a knob. Start takes the canvas and the sizes,
 * subscribes and hides both; a tap down shows the ring at the touch point, drags move the knob
 * around its centre, and a tap up hides them again. The level finish destroys the object, and
 * OnDestroy then drops the subscriptions.
 */
#include "game/octopus/Joystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/game_controller/LevelController.h"
#include "game/octopus/AdaptiveScreen.h"
#include "game/octopus/InputPanel.h"

namespace game {

EF_REGISTER_COMPONENT(Joystick)

namespace {
// A missing object, or one without a RectTransform, counts as width 0, which leaves the knob no
// reach.
float Width(const ef::Ref<ef::GameObject>& object) {
    if (!object) return 0;
    auto* rect = object->GetComponent<ef::RectTransform>();
    return rect ? rect->Size().x : 0;
}
}  // namespace

void Joystick::Reflect(ef::TypeBuilder<Joystick>& t) {
    t.Field("_inner", &Joystick::_inner)
        .Field("_outer", &Joystick::_outer)
        .Field("_innerBias", &Joystick::_innerBias)
        .Method("OnLevelFinish", &Joystick::OnLevelFinish);
}

void Joystick::Start() {
    if (AdaptiveScreen* screen = AdaptiveScreen::Instance()) _canvas = screen->GetCanvas();
    _innerSize = Width(_inner) * 0.5f;
    _outerSize = Width(_outer);
    Subscribe(true);
    Show(false);
}

void Joystick::OnDestroy() { Subscribe(false); }

void Joystick::Subscribe(bool on) {
    // Repeated calls change nothing, so a stick destroyed before its Start has nothing to undo.
    if (on == _subscribed) return;
    InputPanel* panel = InputPanel::Instance();
    LevelController* level = LevelController::Instance();
    if (on) {
        if (panel) {
            panel->TapDownPoint().Subscribe({this, &Joystick::OnTapDown});
            panel->TapUpPoint().Subscribe({this, &Joystick::OnTapUp});
            panel->DragDirectionNoNormilize().Subscribe({this, &Joystick::OnDrag});
        }
        if (level) level->LevelFinish().Subscribe({this, &Joystick::OnLevelFinish});
    } else {
        if (panel) {
            panel->TapDownPoint().Unsubscribe({this, &Joystick::OnTapDown});
            panel->TapUpPoint().Unsubscribe({this, &Joystick::OnTapUp});
            panel->DragDirectionNoNormilize().Unsubscribe({this, &Joystick::OnDrag});
        }
        if (level) level->LevelFinish().Unsubscribe({this, &Joystick::OnLevelFinish});
    }
    _subscribed = on;
}

void Joystick::Show(bool visible) {
    if (_outer) _outer->SetActive(visible);
    if (_inner) _inner->SetActive(visible);
}

float Joystick::KnobReach() const {
    // The canvas scale turns canvas units into screen pixels. A ring 200 wide with a bias of 20 at
    // scale 1.5 gives (100 - 20) * 1.5 = 120; a bias larger than the ring's radius gives 0 and
    // pins the knob to the centre.
    const float scale = _canvas ? _canvas->ScaleFactor() : 1.0f;
    return std::max(0.0f, _outerSize * 0.5f - _innerBias) * scale;
}

void Joystick::OnTapDown(ef::Vector3 point) {
    if (_isDragged) return;
    _isDragged = true;
    Show(true);
    if (_outer) _outer->GetTransform()->SetPosition(point);
    if (_inner && _outer) _inner->GetTransform()->SetPosition(_outer->GetTransform()->GetPosition());
}

void Joystick::OnTapUp(ef::Vector3) {
    // The panel also sends a release when it is stopped or the level finishes, even with no finger
    // down.
    if (!_isDragged) return;
    _isDragged = false;
    Show(false);
}

void Joystick::OnDrag(ef::Vector3 direction) {
    if (!_isDragged || !_inner || !_outer) return;
    // The panel lays the screen offset on the ground (screen y in z); the knob lives on
    // the screen, so it is laid back up.
    const ef::Vector3 offset = ef::Math::ClampMagnitude({direction.x, direction.z, 0}, KnobReach());
    // Measured from the ring's centre each time, so offsets don't add up. With a reach of 120, a
    // drag of (300, 400) puts the knob at (72, 96) from the centre.
    _inner->GetTransform()->SetPosition(_outer->GetTransform()->GetPosition() + offset);
}

void Joystick::OnLevelFinish() { ef::Object::Destroy(GetGameObject()); }

}  // namespace game
