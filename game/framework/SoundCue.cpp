/*
 * Gives each cue a fixed text name; the strings are literals, so the pointers stay valid and
 * callers must not free them.
 */
#include "game/framework/SoundCue.h"

namespace game {

const char* SoundCueName(SoundCue cue) {
    switch (cue) {
        case SoundCue::Grab: return "grab";
        case SoundCue::Throw: return "throw";
        case SoundCue::Slap: return "slap";
        case SoundCue::Impact: return "impact";
        case SoundCue::Shot: return "shot";
        case SoundCue::PlayerHit: return "playerHit";
        case SoundCue::GuardDown: return "guardDown";
        case SoundCue::PrisonBreak: return "prisonBreak";
        case SoundCue::Coin: return "coin";
        case SoundCue::Collect: return "collect";
        case SoundCue::Button: return "button";
        case SoundCue::Win: return "win";
        // Listed so that the switch covers the whole enumeration; Count and values outside it end
        // as "unknown".
        case SoundCue::Count: break;
    }
    return "unknown";
}

}  // namespace game
