#pragma once
// A development key that pulls the tentacle back while it is held (keyboard B by
// default), like the reverse button does while it is dragged: one pull-back of the
// movement's `_backMoveSpeed` samples every physics step, and the movement's state reset
// when the key is let go. Without it a tentacle that reached its budget could not move
// until the reverse button exists. It acts only where a keyboard exists.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class Movment;

class MoveBackKey : public ef::Behaviour {
    EF_COMPONENT(MoveBackKey, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<MoveBackKey>& t);

    void FixedUpdate() override;
    void Update() override;

    ef::Ref<Movment> _movment;  ///< the movement to pull back; the level's one when unset
    std::string _key = "B";

private:
    Movment* Target() const;

    bool _pulling = false;
};

}  // namespace game
