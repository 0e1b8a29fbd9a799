/*
 * Sets the mark from Awake and keeps no state.
 */
#include "game/framework/DontDestroy.h"

#include "engine/core/GameObject.h"

namespace game {

EF_REGISTER_COMPONENT(DontDestroy)

void DontDestroy::Awake() { GetGameObject()->MarkDontDestroyOnLoad(); }

}  // namespace game
