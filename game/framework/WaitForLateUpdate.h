#pragma once
// A wait for routines: holds the routine while LateUpdateNotifier::IsLateUpdate() is
// true and lets it go on at the engine's next check once it is false (at the earliest
// the next frame's routine phase, which comes after the notifier's Update).
//   co_await WaitForLateUpdate();
#include "engine/routine/Routine.h"
#include "game/framework/LateUpdateNotifier.h"

namespace game {

struct WaitForLateUpdate : ef::WaitWhile {
    WaitForLateUpdate() : ef::WaitWhile(&LateUpdateNotifier::IsLateUpdate) {}
};

}  // namespace game
