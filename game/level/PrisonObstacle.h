#pragma once
// The solid blocker round the prison. While the prison is locked, the tentacle head
// bumping into it shows the tip "KILL ALL ENEMIES TO OPEN" for 5 s, at most once per
// cooldown.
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
    LevelTip Tip() const override { return LevelTip::KillEnemies; }
    float TipSeconds() const override { return 5; }
    float Cooldown() const override { return _tipCooldown; }
};

}  // namespace game
