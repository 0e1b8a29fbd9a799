/*
 * Copies position alone, not rotation or scale; with no target the node stays put.
 */
#include "game/ai/BodyRotaterTarget.h"

#include "engine/core/Transform.h"

namespace game {

EF_REGISTER_COMPONENT(BodyRotaterTarget)

void BodyRotaterTarget::FixedUpdate() {
    if (ef::Transform* target = _target.Get()) GetTransform()->SetPosition(target->GetPosition());
}

}  // namespace game
