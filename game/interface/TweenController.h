#pragma once
// The scene's tween clean-up: when the scene goes away it ends every tween without
// completing it, so no tween outlives the objects it moves.
#include "engine/core/Behaviour.h"

namespace game {

class TweenController : public ef::Behaviour {
    EF_COMPONENT(TweenController, ef::Behaviour)
public:
    void OnDestroy() override;
};

}  // namespace game
