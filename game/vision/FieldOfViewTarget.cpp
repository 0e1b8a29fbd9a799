#include "game/vision/FieldOfViewTarget.h"

namespace game {

namespace {

// Until the octopus's player component reports itself, no scene has a target.
bool NoTarget(FieldOfViewTarget&) { return false; }

FieldOfViewTarget::Source& CurrentSource() {
    static FieldOfViewTarget::Source source = NoTarget;
    return source;
}

}  // namespace

void FieldOfViewTarget::SetSource(Source source) { CurrentSource() = source ? std::move(source) : Source(NoTarget); }

bool FieldOfViewTarget::Read(FieldOfViewTarget& out) {
    out = FieldOfViewTarget{};
    return CurrentSource()(out);
}

}  // namespace game
