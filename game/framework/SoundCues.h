#pragma once
// Where gameplay code announces a moment that has a sound (SoundCue), next to its haptic
// pulse, without knowing anything about audio; the interface's sound player listens.
// Moments that already raise an event of their own (a win, a hit on the octopus, a
// guard's death, money paid) are heard there instead. Main thread only.
#include "game/framework/Event.h"
#include "game/framework/SoundCue.h"

namespace game {

class SoundCues {
public:
    using CueHandler = Event<SoundCue>;

    static void Raise(SoundCue cue);
    static CueHandler::Access& Raised();
};

}  // namespace game
