/*
 * Slides two leaves between the closed points recorded in Awake and the opened points derived from
 * them. Open, Close and the toggle key all end in Slide, which flips the state at once and lets
 * tweens move the leaves. IsOpened therefore tells where the door is heading, not whether a slide
 * has finished.
 */
#include "game/level/Door.h"

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

EF_REGISTER_COMPONENT(Door)

void Door::Reflect(ef::TypeBuilder<Door>& t) {
    t.Field("_leftDoor", &Door::_leftDoor)
        .Field("_rightDoor", &Door::_rightDoor)
        .Field("_openBias", &Door::_openBias)
        .Field("_closeOpenDuration", &Door::_closeOpenDuration);
}

void Door::Awake() {
    // The leaves must stand shut when this runs, since their placed positions become the closed
    // points. With a bias of 1.2, a left leaf at x -0.6 opens to -1.8 and a right leaf at 0.6
    // opens to 1.8.
    const ef::Vector3 bias(_openBias, 0, 0);
    if (_leftDoor) _leftDoorClosedPoint = _leftDoor->GetLocalPosition();
    if (_rightDoor) _rightDoorClosedPoint = _rightDoor->GetLocalPosition();
    _leftDoorOpenedPoint = _leftDoorClosedPoint - bias;
    _rightDoorOpenedPoint = _rightDoorClosedPoint + bias;
}

void Door::Update() {
    if (!ef::Input::GetKeyDown(ToggleKey)) return;
    if (_isOpened) Close();
    else Open();
}

void Door::Open() {
    // Callers may repeat the call every step; without this test each one would restart the slide.
    if (_isOpened) return;
    Slide(true);
}

void Door::Close() {
    if (!_isOpened) return;
    Slide(false);
}

// A new slide starts from where the leaves are, so a door reversed mid-slide does not jump.
void Door::Slide(bool open) {
    _isOpened = open;
    struct Leaf {
        ef::Transform* node;
        ef::Vector3 goal;
    } leaves[] = {{_leftDoor.Get(), open ? _leftDoorOpenedPoint : _leftDoorClosedPoint},
                  {_rightDoor.Get(), open ? _rightDoorOpenedPoint : _rightDoorClosedPoint}};
    for (const Leaf& leaf : leaves) {
        if (!leaf.node) continue;
        // A slide still running would otherwise keep pulling the leaf towards the old goal.
        ef::Tweens::Kill(leaf.node);
        ef::Tweens::LocalMove(leaf.node, leaf.goal, _closeOpenDuration).SetEase(ef::Ease::Linear);
    }
}

}  // namespace game
