/*
 * Builds records of where the target is and which way it was heading. Both constructors choose the
 * direction by a coin toss, so two records made from the same facts can differ.
 */
#include "game/ai/TargetPositionInfo.h"

#include <cassert>

#include "engine/core/Random.h"
#include "game/ai/RandomPoint.h"
#include "game/octopus/Movment.h"
#include "game/octopus/Player.h"
#include "game/octopus/PlayerInfo.h"

namespace game {

namespace {

// A missing transform gives a zero vector, so a record can be built in a scene without a target.
ef::Vector3 ForwardOf(const ef::Transform* t) { return t ? t->Forward() : ef::Vector3(0.0f); }

}  // namespace

ef::Transform* TargetPositionInfo::PlayerNode() {
    if (Player* player = Player::Instance())
        if (PlayerInfo* info = player->Info()) return info->PlayerTransform();
    // A scene without the player's component: the octopus is tracked by its head.
    Movment* movment = Movment::Instance();
    return movment ? movment->GetTransform() : nullptr;
}

TargetPositionInfo::TargetPositionInfo(ef::Vector3 position) : _target(PlayerNode()), _lastDetectedPosition(position) {
    // The random point takes further draws from the same generator, so how many numbers are used
    // up depends on the toss.
    _lastDetectedDirection = ef::Random::Range(0, 2) == 0 ? RandomPoint::InsideUnitSphere() : ForwardOf(_target.Get());
}

TargetPositionInfo::TargetPositionInfo(ef::Transform* target, ef::Vector3 lastPosition, ef::Vector3 lastDirection)
    : _target(target) {
    // The given position serves only when there is no target; the direction is then either the
    // given one or zero.
    _lastDetectedPosition = target ? target->GetPosition() : lastPosition;
    _lastDetectedDirection = ef::Random::Range(0, 2) == 0 ? lastDirection : ForwardOf(target);
}

ef::Vector3 TargetPositionInfo::CurrentPosition() const {
    ef::Transform* target = _target.Get();
    assert(target && "CurrentPosition read on a TargetPositionInfo without a target");
    return target ? target->GetPosition() : _lastDetectedPosition;
}

}  // namespace game
