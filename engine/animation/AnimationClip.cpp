/*
 * Keeps a process-wide table of animation clips by name, each pose computed by a function of the
 * clip's phase instead of read from keyframes. The table fills with the built-in clips on first
 * access, whether that comes from a lookup or a registration, so a registered clip can replace a
 * built-in one. Pose functions write only the bones they move, as Euler angles in degrees and
 * offsets.
 */
#include "engine/animation/AnimationClip.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/core/FieldCodec.h"

namespace ef {

void AnimationEvent::Reflect(ValueBuilder<AnimationEvent>& b) {
    b.Field("time", &AnimationEvent::time).Field("function", &AnimationEvent::function);
}

namespace {

constexpr float TwoPi = 6.2831853f;

AnimationClip Make(const char* name, float length, bool loop, AnimationClip::PoseFunction pose) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    c.pose = std::move(pose);
    return c;
}

std::map<std::string, AnimationClip>& Clips() {
    static std::map<std::string, AnimationClip> clips = [] {
        std::map<std::string, AnimationClip> m;
        auto add = [&m](AnimationClip c) { m[c.name] = std::move(c); };
        // A full sine period is zero at both ends, so the loop restarts without a jump.
        add(Make("Idle", 2.0f, true, [](float p, auto& out) {
            float s = std::sin(p * TwoPi);
            out["Spine"].eulerDegrees = {2.0f * s, 0, 0};
            out["Head"].eulerDegrees = {0, 4.0f * s, 0};
            out["Body"].offset = {0, 0.01f * s, 0};
        }));
        // Swing and bob are captured by value because the returned function outlives this call.
        // Each arm swings against the leg on its side at 70%: for Walk at phase 0.25 the left leg
        // is at 30 degrees and the left arm at -21. The body is highest when the legs pass each
        // other (phase 0 and 0.5) and lowest at full stride.
        auto gait = [](float swing, float bob) {
            return [swing, bob](float p, BonePoses& out) {
                float s = std::sin(p * TwoPi);
                out["LeftLeg"].eulerDegrees = {swing * s, 0, 0};
                out["RightLeg"].eulerDegrees = {-swing * s, 0, 0};
                out["LeftArm"].eulerDegrees = {-swing * 0.7f * s, 0, 0};
                out["RightArm"].eulerDegrees = {swing * 0.7f * s, 0, 0};
                out["Body"].offset = {0, bob * std::fabs(std::cos(p * TwoPi)), 0};
            };
        };
        add(Make("Walk", 1.0f, true, gait(30, 0.04f)));
        add(Make("Run", 0.6f, true, gait(50, 0.08f)));
        add(Make("Shoot", 0.5f, true, [](float p, auto& out) {
            // The kick rises to 1 at phase 0.2, then falls to 0 at 0.7, where the clamp holds it.
            // At 0.45 it is 0.5, putting the right arm at -97.5 degrees.
            float kick = p < 0.2f ? p / 0.2f : std::max(0.0f, 1 - (p - 0.2f) / 0.5f);
            out["RightArm"].eulerDegrees = {-90.0f - 15.0f * kick, 0, 0};
            out["LeftArm"].eulerDegrees = {-80.0f, 20.0f, 0};
        }));
        // Half a sine period takes the arms out and back, peaking at phase 0.5.
        add(Make("Grab", 0.8f, false, [](float p, auto& out) {
            out["LeftArm"].eulerDegrees = {-100.0f * std::sin(p * 3.14159f), 0, 0};
            out["RightArm"].eulerDegrees = {-100.0f * std::sin(p * 3.14159f), 0, 0};
        }));
        add(Make("Slap", 0.5f, false, [](float p, auto& out) {
            out["RightArm"].eulerDegrees = {0, -120.0f * std::sin(p * 3.14159f), 0};
            out["Spine"].eulerDegrees = {0, -20.0f * std::sin(p * 3.14159f), 0};
        }));
        add(Make("PressButton", 1.0f, false, [](float p, auto& out) {
            out["RightArm"].eulerDegrees = {-70.0f * std::sin(p * 3.14159f), 0, 0};
            out["Spine"].eulerDegrees = {25.0f * std::sin(p * 3.14159f), 0, 0};
        }));
        // The absolute sine gives two hops per loop, at phases 0.25 and 0.75.
        add(Make("Happy", 0.7f, true, [](float p, auto& out) {
            float s = std::fabs(std::sin(p * TwoPi));
            out["Body"].offset = {0, 0.25f * s, 0};
            out["LeftArm"].eulerDegrees = {0, 0, 150.0f};
            out["RightArm"].eulerDegrees = {0, 0, -150.0f};
        }));
        add(Make("Crawl", 0.8f, true, [](float p, auto& out) {
            float s = std::sin(p * TwoPi);
            out["Body"].eulerDegrees = {0, 0, 6.0f * s};
            out["Body"].offset = {0, 0.03f * std::fabs(s), 0};
        }));
        // Unlike the other one-shot clips, this one ends away from the rest pose, with the body
        // tipped almost 90 degrees.
        add(Make("Death", 0.6f, false, [](float p, auto& out) { out["Body"].eulerDegrees = {-90.0f * p, 0, 0}; }));
        return m;
    }();
    return clips;
}

}  // namespace

// The pointer refers to the table's own entry. Adding other names leaves it valid, while
// registering the same name overwrites the clip it points to.
const AnimationClip* AnimationClip::Find(const std::string& name) {
    auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : &it->second;
}

void AnimationClip::Register(AnimationClip clip) { Clips()[clip.name] = std::move(clip); }

}  // namespace ef
