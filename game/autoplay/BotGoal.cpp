/*
 * Maps each goal kind to a fixed label; a value outside the enum falls past the switch and reads
 * as "none" too.
 */
#include "game/autoplay/BotGoal.h"

namespace game {

const char* BotGoal::KindName(Kind kind) {
    switch (kind) {
        case Kind::None: return "none";
        case Kind::Guard: return "guard";
        case Kind::Prison: return "prison";
        case Kind::Button: return "button";
        case Kind::Piece: return "piece";
        case Kind::PullBack: return "pull back";
        case Kind::Prop: return "prop";
        case Kind::Screen: return "screen";
    }
    return "none";
}

}  // namespace game
