/*
 * Pulls the tentacle back on physics steps while the key is held, then resets the movement once,
 * on the first frame update after release.
 */
#include "game/octopus/MoveBackKey.h"

#include "engine/core/Input.h"
#include "game/octopus/Movment.h"

namespace game {

EF_REGISTER_COMPONENT(MoveBackKey)

void MoveBackKey::Reflect(ef::TypeBuilder<MoveBackKey>& t) {
    t.Field("_movment", &MoveBackKey::_movment).Field("_key", &MoveBackKey::_key);
}

Movment* MoveBackKey::Target() const { return _movment ? _movment.Get() : Movment::Instance(); }

void MoveBackKey::FixedUpdate() {
    if (!ef::Input::GetKey(_key)) return;
    if (Movment* movment = Target()) {
        movment->CallMoveBack();
        // Set only when there was a movement to pull, so Update has no reset to do otherwise.
        _pulling = true;
    }
}

// Letting go ends the pull-back the way releasing the reverse button does.
void MoveBackKey::Update() {
    if (!_pulling || ef::Input::GetKey(_key)) return;
    _pulling = false;
    if (Movment* movment = Target()) movment->ResetState();
}

}  // namespace game
