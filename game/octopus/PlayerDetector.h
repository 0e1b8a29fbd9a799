#pragma once
// A trigger volume at the tentacle head that sorts what touches it by layer and raises
// one event per kind: the octopus's own body segments (layer 31), obstacles (6) and
// safe zones (23). It switches between an idle and a moving size while a finger is on
// the screen.
#include <vector>

#include "game/framework/CollisionObject.h"
#include "game/framework/Handlers.h"
#include "game/octopus/ScalePositon.h"

namespace game {

class FormMeshSegment;

class PlayerDetector : public CollisionObject {
    EF_COMPONENT(PlayerDetector, CollisionObject)
public:
    static void Reflect(ef::TypeBuilder<PlayerDetector>& t);

    static constexpr int ObstacleLayer = 6;
    static constexpr int SafeZoneLayer = 23;
    static constexpr int SegmentLayer = 31;

    SimpleHandler::Access& SegmentEnter() { return _segmentEnter; }
    SimpleHandler::Access& SegmentOut() { return _segmentOut; }
    BoolHandler::Access& SafeZoneStateChanged() { return _safeZoneStateChanged; }
    SimpleHandler::Access& ObstacleEnter() { return _obstacleEnter; }

    /// Activates or deactivates the detector's scene object.
    void SetActve(bool value);
    int SegmentsInside() const { return static_cast<int>(_segments.size()); }

    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    bool _isGrabTriger = false;
    bool _isAttackTrigger = false;
    ScalePositon _idleScalePosition;
    ScalePositon _moveScalePosition;

private:
    ef::Routine SegmentOutCheck();
    void OnTapDown();
    void OnTapUp();
    void Apply(const ScalePositon& sp);

    SimpleHandler _segmentEnter, _segmentOut, _obstacleEnter;
    BoolHandler _safeZoneStateChanged;
    std::vector<ef::Ref<FormMeshSegment>> _segments;
    bool _subscribed = false;
};

}  // namespace game
