#include "game/ai/QuestionMark.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"

namespace game {

EF_REGISTER_COMPONENT(QuestionMark)

void QuestionMark::Reflect(ef::TypeBuilder<QuestionMark>& t) {
    t.Field("_animator", &QuestionMark::_animator).Field("_maxStartDelay", &QuestionMark::_maxStartDelay);
}

// Disabling the object ends the run with the component's other routines.
void QuestionMark::OnEnable() { _activating.Start(); }

ef::Routine QuestionMark::Activating() {
    while (true) {
        co_await ef::WaitForSeconds(ef::Random::Range(0.0f, _maxStartDelay));
        if (ef::Animator* animator = _animator.Get()) animator->SetTrigger(ANIMATOR_ENABLE_NAME);
    }
}

}  // namespace game
