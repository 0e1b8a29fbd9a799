/*
 * Switches the animator off only while the panel is shown; after Hide the call has no effect.
 */
#include "game/interface/PausePanel.h"

namespace game {

EF_REGISTER_COMPONENT(PausePanel)

void PausePanel::DeactivateAnimator() {
    if (!_isShown) return;
    if (ef::Animator* animator = FindAnimator()) animator->SetEnabled(false);
}

}  // namespace game
