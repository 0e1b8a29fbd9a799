#pragma once
// Marks its object (its whole root tree) to survive scene loads, at creation.
#include "engine/core/Behaviour.h"

namespace game {

class DontDestroy : public ef::Behaviour {
    EF_COMPONENT(DontDestroy, ef::Behaviour)
public:
    void Awake() override;
};

}  // namespace game
