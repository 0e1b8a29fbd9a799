#pragma once
// What the main menu needs of the shop's skin carousel (ScrollRectSelector): closing it
// when play begins and stopping its background routine before it is destroyed. The
// carousel implements this; the menu holds it as a component reference.
namespace game {

class IScrollRectSelector {
public:
    virtual ~IScrollRectSelector() = default;
    /// Opens (true) or closes (false) the carousel; `emmidiete` closes it without
    /// raising its change event.
    virtual void SetPadding(bool value, bool emmidiete) = 0;
    /// Stops the carousel's background routine.
    virtual void Stop() = 0;
};

}  // namespace game
