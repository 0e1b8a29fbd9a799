#pragma once
// A button that runs one level-flow or pause operation, chosen by `_eventType`. The
// operation goes to the LevelController or TimeController that is Instance when the
// button starts. A value outside the enumeration binds nothing.
#include "game/game_controller/GameEvent.h"
#include "game/interface/ClickedButton.h"

namespace game {

class EventButton : public ClickedButton {
    EF_COMPONENT(EventButton, ClickedButton)
public:
    static void Reflect(ef::TypeBuilder<EventButton>& t) { t.Field("_eventType", &EventButton::_eventType); }

    void Start() override;

    void SetEventType(GameEvent type) { _eventType = type; }
    GameEvent EventType() const { return _eventType; }

private:
    GameEvent _eventType = GameEvent::ShowGameView;
};

}  // namespace game
