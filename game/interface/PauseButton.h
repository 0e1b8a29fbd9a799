#pragma once
// The pause button of the play view: it pauses the game on click and slides in and out
// with its UIMoveTween: shown in the menu, hidden when the level starts, shown again
// while paused and after the level finishes.
#include "engine/core/Ref.h"
#include "game/framework/IPausebale.h"
#include "game/interface/ClickedButton.h"

namespace game {

class IPausebleCore;
class UIMoveTween;

class PauseButton : public ClickedButton, public IPausebale {
    EF_COMPONENT(PauseButton, ClickedButton)
public:
    void Start() override;
    void OnLevelStart() override;
    void OnLevelFinish() override;

    void Init(IPausebleCore* core) override { _pausebleCore = core; }
    void OnPauseOn() override;
    void OnPauseOff() override;

private:
    ef::Ref<UIMoveTween> _moveTween;
    IPausebleCore* _pausebleCore = nullptr;
};

}  // namespace game
