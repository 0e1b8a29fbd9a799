#pragma once
// The moments of play that have a sound: the ones with a haptic pulse or an effect.
#include <cstdint>

namespace game {

enum class SoundCue : int32_t {
    Grab,         ///< the tentacle takes a guard or a prop
    Throw,        ///< it lets go of what it carries
    Slap,         ///< the tip strikes a guard or the prison
    Impact,       ///< a thrown body or prop lands on a guard or the prison
    Shot,         ///< a guard fires
    PlayerHit,    ///< a shot hurts the octopus
    GuardDown,    ///< a guard dies
    PrisonBreak,  ///< the prison bursts open
    Coin,         ///< money is paid
    Collect,      ///< a tentacle piece is picked up
    Button,       ///< an interface button or a floor button is pressed
    Win,          ///< the level is won
    Count
};

/// The cue's name in the state dump ("grab", "playerHit", ...).
const char* SoundCueName(SoundCue cue);

}  // namespace game
