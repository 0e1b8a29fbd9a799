/*
 * Registers RestartButton as a component; its behaviour sits in the header.
 */
#include "game/interface/RestartButton.h"

namespace game {

EF_REGISTER_COMPONENT(RestartButton)

}  // namespace game
