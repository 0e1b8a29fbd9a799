#pragma once
// Shows the guards' shots (game/ai's IShotEffectsCreator) with the level's pooled world
// effects: the pistol's and the shotgun's muzzle flash, the hit on the octopus in its
// skin colour and the sparks where a shot meets a wall or a prop, all from the scene's
// GameEffectsManager. Installed once at start-up; a scene without the manager (or
// without a pool for a kind) shows nothing for those shots. Main thread only.
#include "game/ai/IShotEffectsCreator.h"
#include "game/framework/EffectType.h"

namespace game {

class ShotEffectsCreator : public IShotEffectsCreator {
public:
    /// The world effect that shows `effect`.
    static EffectType EffectOf(ShotEffect effect);

    void CreateEffect(ShotEffect effect, ef::Vector3 position, ef::Quaternion rotation) override;
};

}  // namespace game
