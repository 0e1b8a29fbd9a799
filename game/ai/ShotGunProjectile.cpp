/*
 * Moves pellet models outward from the projectile's centre as its flight time grows. Awake must
 * run first, because it records the authored offsets that each flight step scales.
 */
#include "game/ai/ShotGunProjectile.h"

#include <algorithm>

namespace game {

EF_REGISTER_COMPONENT(ShotGunProjectile)

void ShotGunProjectile::Reflect(ef::TypeBuilder<ShotGunProjectile>& t) { t.Field("_drobs", &ShotGunProjectile::_drobs); }

void ShotGunProjectile::Awake() {
    LinerProjectile::Awake();
    _drobTargetPositions.clear();
    // An empty slot still gets an entry, so both lists keep the same indices.
    for (const auto& drob : _drobs) _drobTargetPositions.push_back(drob ? drob->GetLocalPosition() : ef::Vector3{0});
}

void ShotGunProjectile::Charge(ef::Vector3 startPoint, ef::Vector3 vecotor) {
    // Gathers the pellets at the centre before launch, so a reused projectile does not start with
    // its last spread.
    FlightStep(0);
    LinerProjectile::Charge(startPoint, vecotor);
}

void ShotGunProjectile::FlightStep(float elapsed) {
    // At 0.1 s t is 0.2, so a pellet with offset 1 sits at 0.2; the cap holds it there from 0.5 s
    // on.
    const float t = std::min(elapsed / SpreadDuration, 1.0f);
    for (size_t i = 0; i < _drobs.size() && i < _drobTargetPositions.size(); ++i)
        if (ef::Transform* drob = _drobs[i].Get()) drob->SetLocalPosition(_drobTargetPositions[i] * t);
}

}  // namespace game
