/*
 * Lets the base trigger react only to objects tagged HeadTag, and exposes the hint delay to scene
 * data.
 */
#include "game/level/ClosedDoorHandler.h"

#include "engine/core/GameObject.h"

namespace game {

EF_REGISTER_COMPONENT(ClosedDoorHandler)

void ClosedDoorHandler::Reflect(ef::TypeBuilder<ClosedDoorHandler>& t) {
    t.Field("_handleDelay", &ClosedDoorHandler::_handleDelay);
}

bool ClosedDoorHandler::IsHead(const ef::GameObject& other) const { return other.GetTag() == HeadTag; }

}  // namespace game
