// The alert symbol's two procedural clips, on the "Body" under the symbol's animator:
//   "Alert Rest"   the symbol still, facing the camera;
//   "Alert Blink"  a quick hop with a full turn about the screen's vertical, so the flat
//                  picture thins to an edge and back: the blink QuestionMark fires.
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/math/MathUtil.h"

namespace game {

namespace {

using ef::Math::Pi;

ef::AnimationClip Clip(const char* name, float length, bool loop, ef::AnimationClip::PoseFunction pose) {
    ef::AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    c.pose = std::move(pose);
    return c;
}

[[maybe_unused]] const bool g_alertClipsRegistered = [] {
    ef::AnimationClip::Register(Clip("Alert Rest", 1.0f, true, [](float, auto&) {}));
    ef::AnimationClip::Register(Clip("Alert Blink", 0.45f, false, [](float p, auto& out) {
        out["Body"].eulerDegrees = {0, 360.0f * p, 0};
        out["Body"].offset = {0, 0.18f * std::sin(p * Pi), 0};
    }));
    return true;
}();

}  // namespace
}  // namespace game
