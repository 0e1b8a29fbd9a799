#pragma once
// Clips are procedural: a pose is computed from the clip's time on a small bone set
// found by name under the animated object ("Hips", "Spine", "Head", "LeftArm",
// "RightArm", "LeftLeg", "RightLeg", "Body"); bones a model lacks are skipped. The game
// has no drawn animation, so guards and the octopus move through these functions.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/math/Types.h"

namespace ef {

/// One bone's local offset from its rest pose.
struct BonePose {
    Vector3 eulerDegrees{0};  ///< added rotation
    Vector3 offset{0};        ///< added position
};

/// A call of a named operation at a clip time (seconds), once per loop.
struct AnimationEvent {
    float time = 0;
    std::string function;
    static void Reflect(ValueBuilder<AnimationEvent>& b);
};

class AnimationClip {
public:
    using PoseFunction = std::function<void(float phase, std::map<std::string, BonePose>& out)>;

    std::string name;
    float length = 1;   ///< seconds at speed 1
    bool loop = true;
    std::vector<AnimationEvent> events;
    PoseFunction pose;  ///< phase in [0, 1)

    /// The built-in procedural clips: "Idle", "Walk", "Run", "Shoot", "Grab", "Slap",
    /// "PressButton", "Happy", "Crawl", "Death"; nullptr for unknown names.
    static const AnimationClip* Find(const std::string& name);
    static void Register(AnimationClip clip);
};

}  // namespace ef
