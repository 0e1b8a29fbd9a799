#pragma once
// Makes an alert symbol blink: while its object is enabled, it waits a random 0 to
// _maxStartDelay seconds of game time, then fires the animator trigger "Enable" (the
// symbol's blink), and again, for as long as it stays shown. Enabling the object starts
// over from the first wait; disabling it stops the blinking.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/CustomCoroutine.h"

namespace ef {
class Animator;
}

namespace game {

class QuestionMark : public ef::Behaviour {
    EF_COMPONENT(QuestionMark, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<QuestionMark>& t);

    static constexpr const char* ANIMATOR_ENABLE_NAME = "Enable";

    void OnEnable() override;

    ef::Ref<ef::Animator> _animator;
    float _maxStartDelay = 2;  ///< seconds, the longest wait before a blink

private:
    ef::Routine Activating();

    CustomCoroutine<> _activating{this, &QuestionMark::Activating};
    bool _reportedDelay = false;
};

}  // namespace game
