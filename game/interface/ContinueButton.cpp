/*
 * Registers the component; its Start binds the click to GameEvent::Unpause.
 */
#include "game/interface/ContinueButton.h"

namespace game {

EF_REGISTER_COMPONENT(ContinueButton)

}  // namespace game
