/*
 * Registers the component; its methods are defined inline in the header.
 */
#include "game/game_controller/DarkPanelStandIn.h"

namespace game {

EF_REGISTER_COMPONENT(DarkPanelStandIn)

}  // namespace game
