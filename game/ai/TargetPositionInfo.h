#pragma once
// Where the AI should look for the octopus: the node it tracks, the place it was last
// known to be and the way it was last moving. Copied by value between the roster, the
// cameras, the fields of view and the states.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace game {

struct TargetPositionInfo {
    /// The empty record: no target, zero vectors.
    TargetPositionInfo() = default;
    /// Toward a place (a body on the floor): the target is the octopus's tracked node;
    /// the last direction is, with equal odds, a random point inside the unit sphere (not
    /// normalised) or the target's forward axis.
    explicit TargetPositionInfo(ef::Vector3 position);
    /// From a sighting: the last position is the target's position now (the given one
    /// is not kept); the last direction is, with equal odds, `lastDirection` or the
    /// target's forward axis.
    TargetPositionInfo(ef::Transform* target, ef::Vector3 lastPosition, ef::Vector3 lastDirection);

    /// The target's live position. Reading it on the empty record is a programming error
    /// (asserted); release builds get the last detected position.
    ef::Vector3 CurrentPosition() const;
    ef::Vector3 LastDetectedPosition() const { return _lastDetectedPosition; }
    ef::Vector3 LastMovementDirection() const { return _lastDetectedDirection; }
    ef::Transform* Target() const { return _target.Get(); }
    void SetCustomLastPosition(ef::Vector3 position) { _lastDetectedPosition = position; }

    /// The octopus's tracked node (the player info's), or null while the scene has none.
    static ef::Transform* PlayerNode();

    ef::Ref<ef::Transform> _target;
    ef::Vector3 _lastDetectedPosition{0.0f};
    ef::Vector3 _lastDetectedDirection{0.0f};
};

}  // namespace game
