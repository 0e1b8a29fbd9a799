/*
 * Registers the state and exposes its delay field to level data.
 */
#include "game/ai/WinState.h"

namespace game {

EF_REGISTER_COMPONENT(WinState)

void WinState::Reflect(ef::TypeBuilder<WinState>& t) { t.Field("_finalActionDelay", &WinState::_finalActionDelay); }

}  // namespace game
