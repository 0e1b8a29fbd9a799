#include "game/level/ItemInfo.h"

namespace game {

EF_REGISTER_COMPONENT(ItemInfo)

}  // namespace game
