/*
 * Binds the configured event at Start; SetEventType must come before that.
 */
#include "game/interface/EventButton.h"

namespace game {

EF_REGISTER_COMPONENT(EventButton)

void EventButton::Start() {
    ClickedButton::Start();
    BindEvent(_eventType);
}

}  // namespace game
