#pragma once
// The states and transitions an Animator plays, as data (scene fields or a settings
// file). A state plays one clip; a transition leaves its state (or any state, from
// "Any") when all its conditions hold, consuming the triggers it tested.
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/FieldCodec.h"

namespace ef {

enum class ConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    static void Reflect(ValueBuilder<AnimatorCondition>& b) {
        b.Field("parameter", &AnimatorCondition::parameter).Field("mode", &AnimatorCondition::mode).Field("threshold", &AnimatorCondition::threshold);
    }
};

struct AnimatorTransition {
    std::string from;  ///< a state name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  ///< normalised time of the state at which it may leave
    static void Reflect(ValueBuilder<AnimatorTransition>& b) {
        b.Field("from", &AnimatorTransition::from).Field("to", &AnimatorTransition::to)
            .Field("conditions", &AnimatorTransition::conditions).Field("hasExitTime", &AnimatorTransition::hasExitTime)
            .Field("exitTime", &AnimatorTransition::exitTime);
    }
};

struct AnimatorState {
    std::string name;
    std::string clip;            ///< a procedural clip name (AnimationClip::Find)
    float speed = 1;
    std::string speedParameter;  ///< multiplies speed when set
    std::vector<AnimationEvent> events;  ///< added to the clip's own
    static void Reflect(ValueBuilder<AnimatorState>& b) {
        b.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip).Field("speed", &AnimatorState::speed)
            .Field("speedParameter", &AnimatorState::speedParameter).Field("events", &AnimatorState::events);
    }
};

struct AnimatorController {
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    static void Reflect(ValueBuilder<AnimatorController>& b) {
        b.Field("defaultState", &AnimatorController::defaultState).Field("states", &AnimatorController::states)
            .Field("transitions", &AnimatorController::transitions);
    }
    const AnimatorState* FindState(const std::string& name) const;
};

}  // namespace ef
