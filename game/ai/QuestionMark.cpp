/*
 * Runs an endless routine that fires the blink trigger after random waits, restarted each time the
 * object is enabled.
 */
#include "game/ai/QuestionMark.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

EF_REGISTER_COMPONENT(QuestionMark)

void QuestionMark::Reflect(ef::TypeBuilder<QuestionMark>& t) {
    t.Field("_animator", &QuestionMark::_animator).Field("_maxStartDelay", &QuestionMark::_maxStartDelay);
}

// Disabling the object ends the run with the component's other routines.
void QuestionMark::OnEnable() {
    // The flag keeps repeated enabling from logging the same error again.
    if (_maxStartDelay < 0 && !_reportedDelay) {
        ef::Log::Error("QuestionMark on '" + GetGameObject()->GetName() + "': _maxStartDelay is " +
                       std::to_string(_maxStartDelay) + " seconds, less than 0; the symbol blinks every frame");
        _reportedDelay = true;
    }
    _activating.Start();
}

ef::Routine QuestionMark::Activating() {
    while (true) {
        // The clamp keeps the range valid: 2 gives waits of 0 to 2 seconds, while -1 gives 0 each
        // time.
        co_await ef::WaitForSeconds(ef::Random::Range(0.0f, std::max(0.0f, _maxStartDelay)));
        if (ef::Animator* animator = _animator.Get()) animator->SetTrigger(ANIMATOR_ENABLE_NAME);
    }
}

}  // namespace game
