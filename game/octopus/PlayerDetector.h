#pragma once
// A trigger volume carried at the tentacle head that sorts what touches it by layer and
// raises one event per kind: the octopus's own body segments (layer 31), obstacles (6),
// safe zones (23), throwable props (17), damageable things (26) and enemies (28).
//
// The octopus carries several: the head's segment detector (the movement's), the one that
// reports safe zones to Player, and the grab and attack triggers of the attack controller.
// _isGrabTriger and _isAttackTrigger pick what a detector reports. A grab trigger reports
// only guards that can be grabbed (and props); any other detector only guards that cannot
// be grabbed, and the prison. An enemy that stays inside is reported on every second
// physics step; 0.1 s after the last report CharacterOut follows.
//
// Each detector switches between an idle and a moving size while a finger is down.
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/CollisionObject.h"
#include "game/framework/Handlers.h"
#include "game/framework/Layers.h"
#include "game/octopus/ScalePositon.h"

namespace ef {
class Collider;
}

namespace game {

class FormMeshSegment;
class Player;

class PlayerDetector : public CollisionObject {
    EF_COMPONENT(PlayerDetector, CollisionObject)
public:
    static void Reflect(ef::TypeBuilder<PlayerDetector>& t);

    static constexpr int ObstacleLayer = Layers::Obstacle;
    static constexpr int ThrowableLayer = 17;
    static constexpr int SafeZoneLayer = Layers::SafeZone;
    static constexpr int DamagableLayer = 26;
    static constexpr int EnemyTriggerLayer = Layers::Prison;
    static constexpr int SegmentLayer = Layers::Tentacle;
    /// Segments must stay out this long before SegmentOut (seconds, scaled).
    static constexpr float SegmentOutDelay = 0.15f;
    /// An enemy not reported for this long is gone (seconds, scaled).
    static constexpr float EnemyOutDelay = 0.1f;

    /// The first tentacle segment came inside.
    SimpleHandler::Access& SegmentEnter() { return _segmentEnter; }
    /// No tentacle segment is inside any more.
    SimpleHandler::Access& SegmentOut() { return _segmentOut; }
    /// A safe zone was entered (true) or left (false).
    BoolHandler::Access& SafeZoneStateChanged() { return _safeZoneStateChanged; }
    /// A damageable object came inside.
    DamagableHandler::Access& DamagableEnter() { return _damagableEnter; }
    /// An enemy is inside (a guard, or the prison; see the class comment).
    CharacterHandler::Access& CharacterEnter() { return _characterEnter; }
    /// No enemy reported for EnemyOutDelay; the argument is null.
    CharacterHandler::Access& CharacterOut() { return _characterOut; }
    /// A throwable prop touched (or stopped touching) the grab trigger.
    ThrowableHandler::Access& ThrowableEnter() { return _throwableEnter; }
    /// An obstacle touched or stopped touching the volume.
    SimpleHandler::Access& ObstacleEnter() { return _obstacleEnter; }

    Player* GetPlayer() const;
    bool EnemyInside() const { return _enemyInside; }
    /// Activates or deactivates the detector's scene object.
    void SetActve(bool value);
    int SegmentsInside() const { return static_cast<int>(_segments.size()); }

    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) override;
    void OnTriggerStay(ef::Collider& other) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    ef::Ref<Player> _player;
    bool _isGrabTriger = false;
    bool _isAttackTrigger = false;
    ScalePositon _idleScalePosition;
    ScalePositon _moveScalePosition;

private:
    ef::Routine SegmentOutCheck();
    ef::Routine EnemyOutWatchdog();
    void OnSegment(ef::GameObject* other, bool enter);
    /// Steps 3-4 of an enemy report; false when the report ends without the watchdog.
    bool ReportEnemy(ef::Collider& other);
    void ForgetEnemies();
    void OnTapDown();
    void OnTapUp();
    void Apply(const ScalePositon& sp);

    SimpleHandler _segmentEnter, _segmentOut, _obstacleEnter;
    BoolHandler _safeZoneStateChanged;
    DamagableHandler _damagableEnter;
    CharacterHandler _characterEnter, _characterOut;
    ThrowableHandler _throwableEnter;
    std::vector<ef::Ref<FormMeshSegment>> _segments;
    bool _enemyInside = false;
    /// Enemy trigger colliders seen in the current report cycle.
    std::vector<ef::Ref<ef::Collider>> _enemiesInside;
    bool _subscribed = false;
};

}  // namespace game
