#pragma once
// The muzzle flashes and the hit sparks of the guards' guns (on the octopus, and on walls
// and props a shot ends in), drawn from the level's effect pools. The interface folder's
// ShotEffectsCreator installs itself here at start-up; without it, or in a scene without
// effect pools, shots simply show no effect.
#include "engine/math/Types.h"

namespace game {

enum class ShotEffect { PistolShootEffect, ShothunShootEffect, HitToPlayer, Hit };

class IShotEffectsCreator {
public:
    virtual ~IShotEffectsCreator() = default;
    virtual void CreateEffect(ShotEffect effect, ef::Vector3 position, ef::Quaternion rotation) = 0;

    /// The installed creator, or null.
    static IShotEffectsCreator* Instance() { return Slot(); }
    static void Install(IShotEffectsCreator* creator) { Slot() = creator; }
    /// Shows `effect` when a creator is installed.
    static void Create(ShotEffect effect, ef::Vector3 position, ef::Quaternion rotation) {
        if (IShotEffectsCreator* creator = Slot()) creator->CreateEffect(effect, position, rotation);
    }

private:
    static IShotEffectsCreator*& Slot() {
        static IShotEffectsCreator* creator = nullptr;
        return creator;
    }
};

}  // namespace game
