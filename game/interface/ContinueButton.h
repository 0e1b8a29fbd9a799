#pragma once
// A button that resumes the paused game.
#include "game/interface/ClickedButton.h"

namespace game {

class ContinueButton : public ClickedButton {
    EF_COMPONENT(ContinueButton, ClickedButton)
public:
    void Start() override {
        ClickedButton::Start();
        BindEvent(GameEvent::Unpause);
    }
};

}  // namespace game
