#pragma once
// Base of the interface's buttons: an element that owns a click action list and hands
// it to the CustomButton on its own object. A subclass binds its operation in Start,
// after running this Start: Bind(operation).
#include <functional>
#include <memory>

#include "game/game_controller/GameEvent.h"
#include "game/interface/ActionList.h"
#include "game/interface/InterfaceElement.h"

namespace game {

class CustomButton;

class ClickedButton : public InterfaceElement {
    EF_COMPONENT(ClickedButton, InterfaceElement)
public:
    /// Fetches the CustomButton of its object (an error names the object without one).
    void Awake() override;

    CustomButton* GetCustomButton() const { return _customButton.Get(); }
    const std::shared_ptr<ActionList>& ClickEvent() const { return _clickEvent; }

    /// The operation `type` stands for, on the LevelController or TimeController that is
    /// Instance now; empty when the value is none of the enumeration's or that
    /// controller is missing.
    static std::function<void()> OperationOf(GameEvent type);

protected:
    /// Adds `operation` to the click action and makes the list the button's action.
    void Bind(std::function<void()> operation);
    /// Bind(OperationOf(type)); without an operation a warning names the button and the
    /// value, and the button stays without an action.
    void BindEvent(GameEvent type);

private:
    ef::Ref<CustomButton> _customButton;
    std::shared_ptr<ActionList> _clickEvent = std::make_shared<ActionList>();
};

}  // namespace game
