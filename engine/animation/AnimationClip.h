#pragma once
// Clips are procedural: a pose is computed from the clip's time on a small bone set
// found by name under the animated object ("Hips", "Spine", "Head", "LeftArm",
// "RightArm", "LeftLeg", "RightLeg", "Body"); bones a model lacks are skipped. The game
// has no drawn animation, so guards and the octopus move through these functions.
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/BonePoses.h"
#include "engine/core/FieldCodec.h"
#include "engine/math/Types.h"

namespace ef {

/// A call of a named operation at a clip time (seconds), once per loop.
struct AnimationEvent {
    float time = 0;
    std::string function;
    static void Reflect(ValueBuilder<AnimationEvent>& b);
};

class AnimationClip {
public:
    using PoseFunction = std::function<void(float phase, BonePoses& out)>;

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
