#pragma once
// The muzzle flashes and the hit spark of the guards' guns, drawn from the effect pools
// that the interface folder's effect creator (EffectsCreator) owns. It installs itself
// here; until then, or in a scene without one, shots simply show no effect.
#include "engine/math/Types.h"

namespace game {

enum class ShotEffect { PistolShootEffect, ShothunShootEffect, HitToPlayer };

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
