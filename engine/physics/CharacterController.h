#pragma once
// A capsule mover for characters that are moved by code, not by forces (the tentacle's
// head). Move(motion) sweeps the capsule through the world and slides it along what it
// meets, so it never passes through a wall whatever the speed:
//   1. up by the step offset (when moving sideways), stopping under a ceiling;
//   2. sideways, sliding along hit surfaces (up to four sweeps); walls and slopes
//      steeper than the slope limit are slid along horizontally, never climbed;
//   3. down by what was stepped up plus any downward motion, landing on what is below.
// The capsule keeps `skinWidth` away from surfaces it sweeps into. It is always upright
// (its object's rotation does not tilt it); `height` is tip to tip, `center` is in the
// object's local frame. Triggers never block it; it sweeps against the solid colliders
// whose layer collides with its object's layer, ignoring its own object and what sits
// below it. It is also a collider: triggers report it and rigid bodies bump into it.
// Main thread only.
#include <functional>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/ControllerColliderHit.h"

namespace ef {

struct QueryFilter;

class CharacterController final : public Collider {
    EF_COMPONENT(CharacterController, Collider)
public:
    static void Reflect(TypeBuilder<CharacterController>& t) {
        t.Field("_radius", &CharacterController::_radius)
            .Field("_height", &CharacterController::_height)
            .Field("_center", &CharacterController::_center)
            .Field("_skinWidth", &CharacterController::_skinWidth)
            .Field("_stepOffset", &CharacterController::_stepOffset)
            .Field("_slopeLimit", &CharacterController::_slopeLimit)
            .Field("_minMoveDistance", &CharacterController::_minMoveDistance);
    }

    /// Moves by `motion` (world metres) with collision; returns where it touched. The
    /// hit listeners hear every surface it ran into, after the move.
    CollisionFlags Move(const Vector3& motion);
    CollisionFlags GetCollisionFlags() const { return _flags; }
    /// Touched something below during the last Move.
    bool IsGrounded() const { return (_flags & CollidedBelow) != 0; }
    /// Metres per second of the last Move (its displacement over the step or frame).
    Vector3 GetVelocity() const { return _velocity; }

    float GetRadius() const { return _radius; }
    void SetRadius(float metres);
    float GetHeight() const { return _height; }
    void SetHeight(float metres);
    Vector3 GetCenter() const { return _center; }
    void SetCenter(const Vector3& center);
    float GetSkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float metres) { _skinWidth = metres; }
    float GetStepOffset() const { return _stepOffset; }
    void SetStepOffset(float metres) { _stepOffset = metres; }
    float GetSlopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }
    float GetMinMoveDistance() const { return _minMoveDistance; }
    void SetMinMoveDistance(float metres) { _minMoveDistance = metres; }

    using HitListener = std::function<void(const ControllerColliderHit&)>;
    /// Returns an id for RemoveColliderHitListener. Listeners run in the order added.
    int AddColliderHitListener(HitListener listener);
    void RemoveColliderHitListener(int id);

    ColliderShape MakeShape(const Vector3& lossyScale, bool mustBeConvex) const override;
    Vector3 ShapeCenter() const override { return _center; }
    float ShapeVolume(const Vector3& lossyScale) const override;
    bool IsUpright() const override { return true; }

private:
    struct SweepResult {
        bool hit = false;
        float distance = 0;  ///< metres along the sweep to the contact
        Vector3 point{0}, normal{0};
        Collider* collider = nullptr;
    };
    enum class Pass { Up, Side, Down };

    SweepResult Sweep(const Vector3& from, const Vector3& delta) const;
    /// Sweeps from `position` along `motion`, sliding on hits; returns metres moved.
    float SlideMove(Vector3& position, const Vector3& motion, Pass pass, int maxSweeps);
    void Depenetrate(Vector3& position);
    void Classify(const SweepResult& hit, const Vector3& position);
    void RecordHit(const SweepResult& hit, const Vector3& direction, float remaining);
    bool IsWalkable(const Vector3& normal) const;
    /// Whether the surface under a contact point (found with a short ray straight down,
    /// so an edge reads as the face it bounds) is too steep to stand on.
    bool SteepUnder(const Vector3& point, const Vector3& contactNormal) const;
    QueryFilter MakeFilter() const;

    float _radius = 0.5f;          ///< metres, before scaling
    float _height = 2.0f;          ///< metres tip to tip, before scaling
    Vector3 _center{0};
    float _skinWidth = 0.08f;      ///< metres kept between the capsule and what it sweeps into
    float _stepOffset = 0.3f;      ///< metres it may step up onto
    float _slopeLimit = 45.0f;     ///< degrees: steeper surfaces are walls
    float _minMoveDistance = 0.001f;  ///< metres: shorter moves are ignored

    CollisionFlags _flags = CollisionFlagsNone;
    Vector3 _velocity{0};
    std::vector<ControllerColliderHit> _hits;  ///< of the Move in progress
    Vector3 _lastNormal{0}, _lastPoint{0};     ///< last surface the last SlideMove hit
    std::vector<std::pair<int, HitListener>> _listeners;
    int _nextListenerId = 1;
};

}  // namespace ef
