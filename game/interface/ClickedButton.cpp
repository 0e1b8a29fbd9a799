/*
 * Turns an operation or a GameEvent value into what a tap on the object's CustomButton runs.
 * BindEvent asks OperationOf for a callable and passes it to Bind, which adds it to the click list
 * and hands that list to the button. The button is fetched in Awake, so binding has to come after
 * it.
 */
#include "game/interface/ClickedButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/TimeController.h"
#include "game/game_controller/LevelController.h"
#include "game/interface/CustomButton.h"

namespace game {

EF_REGISTER_COMPONENT(ClickedButton)

void ClickedButton::Awake() {
    InterfaceElement::Awake();
    _customButton = GetComponent<CustomButton>();
    if (!_customButton)
        ef::Log::Error(GetType().name + " on " + GetGameObject()->GetName() +
                       ": no CustomButton on the same object; the button does nothing");
}

void ClickedButton::Bind(std::function<void()> operation) {
    // Listeners add up: a second Bind keeps the first operation. Without a CustomButton the
    // listener is still stored, but no button receives the list.
    _clickEvent->AddListener(std::move(operation));
    if (CustomButton* button = _customButton.Get()) button->SetButton(_clickEvent, "");
}

std::function<void()> ClickedButton::OperationOf(GameEvent type) {
    LevelController* level = LevelController::Instance();
    TimeController* time = TimeController::Instance();
    ef::Ref<LevelController> l(level);
    ef::Ref<TimeController> tc(time);
    auto onLevel = [l](void (LevelController::*op)()) -> std::function<void()> {
        // The controller is checked twice: here, so a missing one gives an empty function that
        // BindEvent can report, and again at the click, so one gone since then makes the click do
        // nothing. A controller created later is not picked up.
        if (!l) return {};
        return [l, op] {
            if (LevelController* c = l.Get()) (c->*op)();
        };
    };
    auto onTime = [tc](void (TimeController::*op)()) -> std::function<void()> {
        if (!tc) return {};
        return [tc, op] {
            if (TimeController* c = tc.Get()) (c->*op)();
        };
    };
    switch (type) {
        case GameEvent::ShowGameView: return onLevel(&LevelController::StartGameView);
        case GameEvent::Start: return onLevel(&LevelController::StartLevel);
        case GameEvent::Restart: return onLevel(&LevelController::RestrtLevel);
        case GameEvent::Lose: return onLevel(&LevelController::DefeetLevel);
        case GameEvent::Win: return onLevel(&LevelController::WinLevel);
        case GameEvent::Pause: return onTime(&TimeController::SetPauseOn);
        case GameEvent::NextLevel: return onLevel(&LevelController::NextLevel);
        case GameEvent::Unpause: return onTime(&TimeController::SetPauseOff);
    }
    // Reached when the value matches no case, for instance an out-of-range integer cast to
    // GameEvent.
    return {};
}

void ClickedButton::BindEvent(GameEvent type) {
    std::function<void()> operation = OperationOf(type);
    if (!operation) {
        ef::Log::Warning(GetType().name + " on " + GetGameObject()->GetName() + ": event " +
                         std::to_string(static_cast<int>(type)) +
                         " has no operation here (unknown value or missing controller); the button does nothing");
        return;
    }
    Bind(std::move(operation));
}

}  // namespace game
