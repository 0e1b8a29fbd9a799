/*
 * Supplies the octopus's attributes to its readers, repairing a bad stealth factor once in Awake
 * and falling back to its own node wherever a scene reference is unset.
 */
#include "game/octopus/PlayerInfo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

EF_REGISTER_COMPONENT(PlayerInfo)

void PlayerInfo::Reflect(ef::TypeBuilder<PlayerInfo>& t) {
    t.Field("_playerTransform", &PlayerInfo::_playerTransform)
        .Field("_startMoney", &PlayerInfo::_startMoney)
        .Field("_lockpicking", &PlayerInfo::_lockpicking)
        .Field("_sneak", &PlayerInfo::_sneak)
        .Field("_speed", &PlayerInfo::_speed)
        .Field("_capacity", &PlayerInfo::_capacity)
        .Field("_detectionRaycastPoint", &PlayerInfo::_detectionRaycastPoint);
}

void PlayerInfo::Awake() {
    // Cones are divided by the factor: zero or less would make them infinite or inside out.
    if (!(_sneak > 0)) {
        ef::Log::Error("PlayerInfo on '" + GetGameObject()->GetName() + "': field _sneak must be above 0, got " +
                       std::to_string(_sneak) + "; using 1");
        _sneak = 1;
    }
}

// The fallback is chosen on each call, so callers should not assume the node stays the same if
// _playerTransform is changed or destroyed.
ef::Transform* PlayerInfo::PlayerTransform() const {
    return _playerTransform ? _playerTransform.Get() : GetTransform();
}

ef::Vector3 PlayerInfo::DetectionRaycastPosition() const {
    return (_detectionRaycastPoint ? _detectionRaycastPoint.Get() : GetTransform())->GetPosition();
}

}  // namespace game
