#pragma once
// The physics module's front door: include this to use rigid bodies, colliders,
// triggers, the character mover, joints and the queries below.
//
// Queries see every collider that is enabled on an active object, at its transform's
// current pose (they sync moved transforms first). A layer mask has bit n set for layer
// n; `triggers` says whether trigger colliders count (UseGlobal: QueriesHitTriggers(),
// true unless changed). A ray or sweep that starts inside a collider does not hit that
// collider. Bullet's ray against a box is a convex cast: rays grazing a corner may be off
// by a fraction of a millimetre. Main thread only: a query from another thread asserts
// (and finds nothing in builds without asserts), because this Bullet build shares one
// ray-test stack between threads.
#include <limits>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Types.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/LayerCollisionSettings.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace ef {

class GameObject;

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int DefaultRaycastLayers = AllLayers;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    /// Rays and sweeps longer than this are cut to it (float precision beyond 10 km).
    static constexpr float MaxQueryDistance = 10000.0f;

    /// The nearest hit along the ray within `maxDistance` metres; false when none.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, one hit each (its nearest), nearest first, into the
    /// caller's buffer without allocating. With more hits than `capacity`, the nearest
    /// `capacity` are kept. Returns the number written.
    static int RaycastNonAlloc(const Ray& ray, RaycastHit* results, int capacity, float maxDistance = Infinity,
                               int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A sphere of `radius` swept along the ray: the nearest collider it would touch.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Every collider overlapping or touching the sphere, in no particular order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into the caller's buffer (at most `capacity`); returns the number written.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** results, int capacity,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// The layer collision matrix: whether colliders on the two layers meet at all
    /// (contacts and trigger overlaps; queries use their own masks).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// Colliders at or below `root` make no trigger pairs among themselves (a trigger and
    /// anything else of the same root never report each other), now and for colliders
    /// added below it later. Solid pairs within it still collide. For characters whose
    /// volumes and bones overlap each other all the time to no purpose.
    static void IgnoreTriggerPairsWithin(GameObject* root);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Bits of the layers that `layer` collides with.
    static int GetLayerCollisionMask(int layer);

    static Vector3 GetGravity();
    static void SetGravity(const Vector3& metresPerSecondSquared);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Pushes moved transforms into the physics world now (queries do it themselves).
    static void SyncTransforms();
};

}  // namespace ef
