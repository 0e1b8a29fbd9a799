#pragma once
// A button that reloads the level through the dark fade.
#include "game/interface/ClickedButton.h"

namespace game {

class RestartButton : public ClickedButton {
    EF_COMPONENT(RestartButton, ClickedButton)
public:
    void Start() override {
        ClickedButton::Start();
        BindEvent(GameEvent::Restart);
    }
};

}  // namespace game
