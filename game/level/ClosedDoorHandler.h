#pragma once
// A hint trigger on a door that a floor button opens: the tentacle head bumping into
// the closed door shows "FIND THE BUTTON TO OPEN THE DOOR" for 2 s, at most once per
// delay. The button destroys these triggers when it is pressed.
#include "game/level/HeadTipTrigger.h"

namespace game {

class ClosedDoorHandler : public HeadTipTrigger {
    EF_COMPONENT(ClosedDoorHandler, HeadTipTrigger)
public:
    static void Reflect(ef::TypeBuilder<ClosedDoorHandler>& t);

    static constexpr const char* HeadTag = "UpDownTrigger";

    float _handleDelay = 2;  ///< seconds between two hints

protected:
    bool IsHead(const ef::GameObject& other) const override;
    LevelTip Tip() const override { return LevelTip::FindButton; }
    float TipSeconds() const override { return 2; }
    float Cooldown() const override { return _handleDelay; }
};

}  // namespace game
