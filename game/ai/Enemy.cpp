#include "game/ai/Enemy.h"

namespace game {

EF_REGISTER_COMPONENT(Enemy)

}  // namespace game
