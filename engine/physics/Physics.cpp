/*
 * Answers ray, sphere sweep and sphere overlap queries against the Bullet world, and forwards
 * layer, gravity and trigger settings to PhysicsWorld. A query first calls PrepareQuery, which
 * syncs moved transforms and yields null off the main thread, then rejects unusable input, builds
 * a QueryFilter and hands Bullet a callback that gathers the hits. Rays and sweeps turn Bullet's
 * hit fractions into metres through the clamped query length. Sphere queries share the world's one
 * scratch sphere, so its radius holds only until the next such query sets it.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ClosestRayCallback.h"
#include "engine/physics/ClosestSweepCallback.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/QueryFilter.h"

namespace ef {

namespace {

constexpr float kTouchTolerance = 1e-4f;  // metres: an overlap query counts touching shapes

// Gives 0 for a length that cannot be searched, which callers treat as no hit. The default
// Infinity becomes 10000, so the ray's end point stays finite.
float QueryLength(float maxDistance) {
    if (!(maxDistance > 0)) return 0;  // negative or NaN
    return std::min(maxDistance, Physics::MaxQueryDistance);
}

QueryFilter MakeFilter(const PhysicsWorld& world, int layerMask, QueryTriggerInteraction triggers) {
    QueryFilter filter;
    filter.world = &world;
    filter.layerMask = layerMask;
    // UseGlobal is settled here, once per query, so the callbacks see a plain yes or no.
    filter.hitTriggers = world.ResolveTriggers(static_cast<int>(triggers));
    return filter;
}

void FillHit(RaycastHit& hit, Collider* collider, const btVector3& point, const btVector3& normal, float distance) {
    hit.point = bt::ToGlm(point);
    hit.normal = Math::Normalized(bt::ToGlm(normal));
    hit.distance = distance;
    hit.collider = collider;
    hit.rigidbody = AttachedBodyOf(collider->Binding());
}

/// Every accepted collider along a ray into a fixed buffer: one hit per collider (its
/// nearest), the nearest `capacity` colliders when there are more.
struct AllHitsRayCallback final : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    float length;
    RaycastHit* out;
    int capacity;
    int count = 0;

    AllHitsRayCallback(const btVector3& a, const btVector3& b, float len, const QueryFilter& f, RaycastHit* o, int cap)
        : filter(f), from(a), to(b), length(len), out(o), capacity(cap) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayVisit(proxy); }

    // Bullet reports hits in no useful order and may report one collider several times, so each
    // hit either improves that collider's slot, takes a free one or competes with the farthest.
    // m_closestHitFraction is never lowered; returning it unchanged stops Bullet from clipping the
    // ray at this hit.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound body this index names the child that was hit, which tells apart the
        // colliders sharing one Bullet object; -1 means there is no child information.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = filter.Accept(r.m_collisionObject, child);
        if (!c) return m_closestHitFraction;
        float distance = r.m_hitFraction * length;
        // -1 means the collider is not in the buffer yet, -2 that its stored hit is at least as
        // near, and 0 or more is the slot to overwrite.
        int slot = -1;
        for (int i = 0; i < count && slot < 0; ++i)
            if (out[i].collider == c) slot = out[i].distance > distance ? i : -2;
        if (slot == -2) return m_closestHitFraction;  // already have a nearer hit on it
        if (slot < 0 && count < capacity) slot = count++;
        // With capacity 2 holding hits at 3 and 8, a new collider at 5 replaces the 8, while one
        // at 9 is dropped.
        if (slot < 0) {  // full: replace the farthest if this one is nearer
            int farthest = 0;
            for (int i = 1; i < count; ++i)
                if (out[i].distance > out[farthest].distance) farthest = i;
            if (out[farthest].distance <= distance) return m_closestHitFraction;
            slot = farthest;
        }
        // Bullet may give the normal in the object's frame; only the rotation is applied, as a
        // normal has no position.
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        btVector3 point;
        point.setInterpolate3(from, to, r.m_hitFraction);
        FillHit(out[slot], c, point, normal, distance);
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep looking: every hit counts
    }
};

/// Colliders a probe object overlaps, into a buffer or a list, each once.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe;
    Collider** out = nullptr;
    int capacity = 0;
    // When set, results go here and out and capacity are ignored.
    std::vector<Collider*>* list = nullptr;
    int count = 0;

    OverlapCallback(const QueryFilter& f, const btCollisionObject* p) : filter(f), probe(p) {}

    // contactTest has no early exit, so a full buffer instead turns away the remaining objects
    // before their narrow-phase test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (list || count < capacity) && filter.MayVisit(proxy);
    }

    bool Has(const Collider* c) const {
        if (list) return std::find(list->begin(), list->end(), c) != list->end();
        return std::find(out, out + count, c) != out + count;
    }

    // Called per contact point, so one collider can arrive many times; Has keeps it to a single
    // entry.
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap: 0.00005 still counts as touching, 0.01 does not.
        // Penetration is negative and passes.
        if (cp.getDistance() > kTouchTolerance) return 0;
        // Bullet may put the probe on either side, so the other side's shape and index have to be
        // picked to match.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
        Collider* c = filter.AcceptShape(other->getCollisionObject(), other->getCollisionShape(),
                                         probeFirst ? index1 : index0);
        if (!c || Has(c)) return 0;
        // The capacity test is still needed here: a body with two colliders is one Bullet object,
        // so its second collider can arrive after the first has filled the buffer.
        if (list) list->push_back(c);
        else if (count < capacity) out[count] = c;
        else return 0;
        ++count;
        return 0;
    }
};

// Fills in the filter and probe that the callers left blank, so both must be set before
// contactTest runs. ScratchSphere raises a radius below 0.0001 to that value, which lets a radius
// of 0 work as a point test.
void Overlap(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
             OverlapCallback& callback, PhysicsWorld& world, btCollisionWorld& bullet) {
    btCollisionObject& probe = world.ScratchSphere(radius);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::ToBt(center)));
    callback.filter = MakeFilter(world, layerMask, triggers);
    callback.probe = &probe;
    bullet.contactTest(&probe, callback);
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    btCollisionWorld* bullet = world.PrepareQuery();
    float length = QueryLength(maxDistance);
    Vector3 dir = Math::Normalized(direction);
    // Without a direction there is no ray to cast. On every false return `hit` keeps what the
    // caller had in it.
    if (!bullet || length <= 0 || dir == Vec3::Zero) return false;
    btVector3 from = bt::ToBt(origin), to = bt::ToBt(origin + dir * length);
    ClosestRayCallback callback(from, to, MakeFilter(world, layerMask, triggers));
    bullet->rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.collider) return false;
    // The fraction runs from 0 at the origin to 1 at the end point: 0.25 of a 40 m ray is a hit at
    // 10 m.
    FillHit(hit, callback.collider, callback.m_hitPointWorld, callback.m_hitNormalWorld,
            callback.m_closestHitFraction * length);
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, RaycastHit* results, int capacity, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    btCollisionWorld* bullet = world.PrepareQuery();
    float length = QueryLength(maxDistance);
    Vector3 dir = Math::Normalized(ray.direction);
    if (!bullet || !results || capacity <= 0 || length <= 0 || dir == Vec3::Zero) return 0;
    btVector3 from = bt::ToBt(ray.origin), to = bt::ToBt(ray.origin + dir * length);
    AllHitsRayCallback callback(from, to, length, MakeFilter(world, layerMask, triggers), results, capacity);
    bullet->rayTest(from, to, callback);
    // Slots fill in the order Bullet finds hits and may be overwritten later, so nearest first is
    // established only here. Entries past count are left untouched.
    std::sort(results, results + callback.count,
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return callback.count;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    btCollisionWorld* bullet = world.PrepareQuery();
    float length = QueryLength(maxDistance);
    Vector3 dir = Math::Normalized(direction);
    // The negated test also rejects a NaN radius. Zero is refused here, unlike in the overlap
    // queries.
    if (!bullet || length <= 0 || dir == Vec3::Zero || !(radius > 0)) return false;
    btVector3 from = bt::ToBt(origin), to = bt::ToBt(origin + dir * length);
    // Only the scratch object's shape is swept; the object's own transform plays no part.
    auto* sphere = static_cast<const btConvexShape*>(world.ScratchSphere(radius).getCollisionShape());
    ClosestSweepCallback callback(from, to, MakeFilter(world, layerMask, triggers));
    bullet->convexSweepTest(sphere, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), to), callback);
    if (!callback.hasHit() || !callback.collider) return false;
    // The distance is how far the sphere's centre travels: radius 0.5 swept straight at a wall 10
    // m away gives about 9.5.
    FillHit(hit, callback.collider, callback.m_hitPointWorld, callback.m_hitNormalWorld,
            callback.m_closestHitFraction * length);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    PhysicsWorld& world = PhysicsWorld::Get();
    btCollisionWorld* bullet = world.PrepareQuery();
    // Written as a negation so that NaN fails along with negative radii.
    if (!bullet || !(radius >= 0)) return found;
    OverlapCallback callback({}, nullptr);
    callback.list = &found;
    Overlap(center, radius, layerMask, triggers, callback, world, *bullet);
    return found;
}

// When more colliders overlap than fit, the ones Bullet reports first are kept, not the nearest.
int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** results, int capacity,
                                   int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    btCollisionWorld* bullet = world.PrepareQuery();
    if (!bullet || !results || capacity <= 0 || !(radius >= 0)) return 0;
    OverlapCallback callback({}, nullptr);
    callback.out = results;
    callback.capacity = capacity;
    Overlap(center, radius, layerMask, triggers, callback, world, *bullet);
    return callback.count;
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // One slot is enough for a yes or no, and filling it makes the callback turn away the
    // remaining objects.
    Collider* any = nullptr;
    return OverlapSphereNonAlloc(center, radius, &any, 1, layerMask, triggers) > 0;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Also re-files every object in the broadphase and wakes the bodies, so a body resting on a
    // layer that is now ignored does not stay asleep in mid-air.
    PhysicsWorld::Get().SetIgnoreLayerCollision(layerA, layerB, ignore);
}

void Physics::IgnoreTriggerPairsWithin(GameObject* root) {
    if (root) PhysicsWorld::Get().AddTriggerGroup(root);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !PhysicsWorld::Get().Layers().Collides(layerA, layerB);
}

int Physics::GetLayerCollisionMask(int layer) {
    // The mask is unsigned inside the world; with all 32 bits set it comes back as -1, the same
    // value as AllLayers.
    return static_cast<int>(PhysicsWorld::Get().Layers().MaskOf(layer));
}

Vector3 Physics::GetGravity() { return PhysicsWorld::Get().GetGravity(); }

// Reconfigures every registered body, which also wakes the sleeping dynamic ones.
void Physics::SetGravity(const Vector3& metresPerSecondSquared) { PhysicsWorld::Get().SetGravity(metresPerSecondSquared); }

bool Physics::QueriesHitTriggers() { return PhysicsWorld::Get().QueriesHitTriggers(); }

// Affects only queries that pass UseGlobal; the explicit settings override it.
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().SetQueriesHitTriggers(hit); }

// Also applies pending MovePosition and MoveRotation targets and tries to connect joints that are
// still waiting for a body.
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace ef
