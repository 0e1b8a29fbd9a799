#pragma once
// Takes a shown kill-streak badge away: the copy MegakillController shows is destroyed
// `_lifeTime` seconds (game time) after it is switched on. The template itself stays
// switched off and never starts the clock.
#include "engine/core/Behaviour.h"

namespace game {

class StreakBadgeLifetime : public ef::Behaviour {
    EF_COMPONENT(StreakBadgeLifetime, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<StreakBadgeLifetime>& t) {
        t.Field("_lifeTime", &StreakBadgeLifetime::_lifeTime);
    }

    void OnEnable() override;

    float _lifeTime = 1.5f;  ///< seconds the badge stays on screen

private:
    ef::Routine Expire();
};

}  // namespace game
