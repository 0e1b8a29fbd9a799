#pragma once
// The game's sound effects, one clip per SoundCue, synthesised from a few layers of
// simple waves when first asked for (the level's sound player asks as it is created,
// so no frame of play pays for it). The clips live for the rest of the run and are
// shared with the mixer's voices. Main thread only.
#include <memory>

#include "engine/audio/SoundClip.h"
#include "game/framework/SoundCue.h"

namespace game {

class SoundBank {
public:
    /// Builds every clip at `sampleRate`, once; later calls change nothing.
    static void Prepare(int sampleRate);
    /// The cue's clip (built at the shared mixer's rate if Prepare has not run); null
    /// for a value that names no cue.
    static std::shared_ptr<const ef::SoundClip> Clip(SoundCue cue);
    /// How loud the cue plays against the others.
    static float Gain(SoundCue cue);
};

}  // namespace game
