#pragma once
// The alert symbols above a guard's head: one object per alert level, only the current
// one shown.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/game_controller/FOVMaterial.h"

namespace game {

class AIStatesDisplay : public ef::Behaviour {
    EF_COMPONENT(AIStatesDisplay, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<AIStatesDisplay>& t) {
        t.Field("_idle", &AIStatesDisplay::_idle).Field("_attention", &AIStatesDisplay::_attention).Field("_alarm", &AIStatesDisplay::_alarm);
    }

    /// Shows the symbol of `state` and hides the other two; other values change nothing.
    void DisplayAppropriateState(FOVMaterial state);

    ef::Ref<ef::GameObject> _idle;
    ef::Ref<ef::GameObject> _attention;
    ef::Ref<ef::GameObject> _alarm;
};

}  // namespace game
