// The octopus's grab, throw and slap as procedural clips on its "Body" bone, with the
// timed events the attack controller listens for (through PlayerAnimationHandler):
//   "Octopus Grab"          a quick dip onto what is taken;
//   "Octopus Cast Forward"  rear back, then lunge: "Throw" releases at the lunge;
//   "Armature_Attack2"      the slap, a sideways swipe: "SetAttacking" as it starts,
//                           "SetAttackTrue"/"SetAttackFalse" around the swipe (the damage
//                           volumes are live only then), "SetNotAttacking" at its end.
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/math/MathUtil.h"

namespace game {

namespace {

using ef::Math::Pi;

ef::AnimationClip Clip(const char* name, float length, ef::AnimationClip::PoseFunction pose,
                       std::vector<ef::AnimationEvent> events = {}) {
    ef::AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = false;
    c.pose = std::move(pose);
    c.events = std::move(events);
    return c;
}

[[maybe_unused]] const bool g_attackClipsRegistered = [] {
    ef::AnimationClip::Register(Clip("Octopus Grab", 0.5f, [](float p, auto& out) {
        const float dip = std::sin(p * Pi);
        out["Body"].eulerDegrees = {25.0f * dip, 0, 0};
        out["Body"].offset = {0, -0.08f * dip, 0.12f * dip};
    }));
    ef::AnimationClip::Register(Clip(
        "Octopus Cast Forward", 0.6f,
        [](float p, auto& out) {
            // Back until 40 %, then forward past the rest pose and home again.
            const float swing = p < 0.4f ? -std::sin(p / 0.4f * Pi * 0.5f) : std::cos((p - 0.4f) / 0.6f * Pi);
            out["Body"].eulerDegrees = {-30.0f * swing, 0, 0};
            out["Body"].offset = {0, 0.08f * std::fabs(swing), 0.3f * swing};
        },
        {{0.3f, "Throw"}}));
    ef::AnimationClip::Register(Clip(
        "Armature_Attack2", 0.7f,
        [](float p, auto& out) {
            const float swipe = std::sin(p * 2 * Pi);
            // Wide enough to read from the game camera, high above the floor.
            out["Body"].eulerDegrees = {0, 45.0f * swipe, -20.0f * swipe};
            out["Body"].offset = {0.35f * swipe, 0.1f * std::sin(p * Pi), 0.3f * std::sin(p * Pi)};
        },
        {{0.01f, "SetAttacking"}, {0.15f, "SetAttackTrue"}, {0.45f, "SetAttackFalse"}, {0.68f, "SetNotAttacking"}}));
    return true;
}();

}  // namespace
}  // namespace game
