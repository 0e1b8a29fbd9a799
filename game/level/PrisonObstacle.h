#pragma once
// The tip zone round the prison's blocker. While the prison is locked, the tentacle head
// coming up against the blocker shows the tip "KILL ALL ENEMIES TO OPEN" for 5 s, at most
// once per cooldown. The zone reaches a little beyond the blocker: the head is turned back
// as soon as the feeler ahead of it meets an obstacle, before the head itself touches it.
#include "game/level/HeadTipTrigger.h"

namespace game {

class PrisonObstacle : public HeadTipTrigger {
    EF_COMPONENT(PrisonObstacle, HeadTipTrigger)
public:
    static void Reflect(ef::TypeBuilder<PrisonObstacle>& t);

    static constexpr const char* HeadTriggerName = "Up Down Move Trigger";

    float _tipCooldown = 0;  ///< seconds between two tips

protected:
    bool IsHead(const ef::GameObject& other) const override;
    bool TipWanted() const override;
    LevelTip Tip() const override { return LevelTip::KillEnemies; }
    float TipSeconds() const override { return 5; }
    float Cooldown() const override { return _tipCooldown; }
};

}  // namespace game
