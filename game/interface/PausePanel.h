#pragma once
// The pause screen: shown while the game is paused, hidden when it resumes.
#include "game/framework/IPausebale.h"
#include "game/interface/ShowHideElement.h"

namespace game {

class PausePanel : public ShowHideElement, public IPausebale {
    EF_COMPONENT(PausePanel, ShowHideElement)
public:
    static void Reflect(ef::TypeBuilder<PausePanel>& t) { t.Method("DeactivateAnimator", &PausePanel::DeactivateAnimator); }

    void Init(IPausebleCore* core) override { _pausebleCore = core; }
    void OnPauseOn() override { Show(); }
    void OnPauseOff() override { Hide(); }
    /// Disables the animator at once while shown (an animation event at the end of the
    /// show animation).
    void DeactivateAnimator();

private:
    IPausebleCore* _pausebleCore = nullptr;
};

}  // namespace game
