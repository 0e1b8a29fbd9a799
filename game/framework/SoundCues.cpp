/*
 * Raising and subscribing share one event, built on first use, so initialisation order between
 * source files does not matter.
 */
#include "game/framework/SoundCues.h"

namespace game {

namespace {
SoundCues::CueHandler& RaisedEvent() {
    static SoundCues::CueHandler event;
    return event;
}
}  // namespace

void SoundCues::Raise(SoundCue cue) { RaisedEvent().Invoke(cue); }

SoundCues::CueHandler::Access& SoundCues::Raised() { return RaisedEvent(); }

}  // namespace game
