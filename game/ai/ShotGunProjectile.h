#pragma once
// A shotgun shell's load: a straight shot whose pellet models spread from its centre to
// their places during the first half second of flight. The spread is stepped with the
// flight rather than tweened, so a blast makes nothing new on the heap.
#include <vector>

#include "engine/core/Ref.h"
#include "game/ai/LinerProjectile.h"

namespace game {

class ShotGunProjectile : public LinerProjectile {
    EF_COMPONENT(ShotGunProjectile, LinerProjectile)
public:
    static void Reflect(ef::TypeBuilder<ShotGunProjectile>& t);

    /// Seconds the pellets take to reach their places.
    static constexpr float SpreadDuration = 0.5f;

    void Awake() override;
    void Charge(ef::Vector3 startPoint, ef::Vector3 vecotor) override;

    std::vector<ef::Ref<ef::Transform>> _drobs;  ///< the pellet models

protected:
    void FlightStep(float elapsed) override;

private:
    std::vector<ef::Vector3> _drobTargetPositions;
};

}  // namespace game
