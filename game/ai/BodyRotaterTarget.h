#pragma once
// Keeps its node on another node every physics step (a follower that is not its child).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class BodyRotaterTarget : public ef::Behaviour {
    EF_COMPONENT(BodyRotaterTarget, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<BodyRotaterTarget>& t) { t.Field("_target", &BodyRotaterTarget::_target); }
    void FixedUpdate() override;

    ef::Ref<ef::Transform> _target;
};

}  // namespace game
