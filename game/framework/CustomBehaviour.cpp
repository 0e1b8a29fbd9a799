/*
 * Registers the component type; its four phase hooks are empty virtuals in the header.
 */
#include "game/framework/CustomBehaviour.h"

namespace game {

EF_REGISTER_COMPONENT(CustomBehaviour)

}  // namespace game
