/*
 * Moves an upright capsule through the Bullet world with shape sweeps instead of forces. Move
 * pushes the capsule out of overlaps, runs an up, a sideways and a down SlideMove, then writes the
 * object's position and calls the listeners. Each pass repeats Sweep and leaves its results in
 * _flags, _hits, _lastNormal and _lastPoint. That makes the order matter: the check that undoes a
 * bad step reads the surface the down pass landed on, before anything else sweeps.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ClosestRayCallback.h"
#include "engine/physics/ClosestSweepCallback.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace ef {

EF_REGISTER_COMPONENT(CharacterController)

namespace {

// Serves both as a length in metres below which a motion counts as nothing and as slack on the
// slope cosine.
constexpr float kEpsilon = 1e-5f;
constexpr int kSideSweeps = 4;
constexpr int kDepenetrationPasses = 4;

/// Collects the deepest penetration of the capsule into anything solid.
struct PenetrationCallback final : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* self;
    btVector3 push{0, 0, 0};
    btScalar deepest = 0;

    PenetrationCallback(const QueryFilter& f, const btCollisionObject* s) : filter(f), self(s) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayVisit(proxy); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObjectWrapper* other = selfFirst ? w1 : w0;
        int otherIndex = selfFirst ? index1 : index0;
        if (!filter.AcceptShape(other->getCollisionObject(), other->getCollisionShape(), otherIndex)) return 0;
        btScalar depth = -cp.getDistance();
        // Bullet gives overlaps a negative distance, so -0.03 becomes a depth of 0.03. As
        // `deepest` starts at 0, contacts that are apart or just touching are dropped here.
        if (depth <= deepest) return 0;
        deepest = depth;
        // The normal points from the second object toward the first.
        push = (selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * depth;
        return 0;
    }
};

}  // namespace

void CharacterController::SetRadius(float metres) {
    _radius = metres;
    ShapeChanged();
}

void CharacterController::SetHeight(float metres) {
    _height = metres;
    ShapeChanged();
}

void CharacterController::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

ColliderShape CharacterController::MakeShape(const Vector3& lossyScale, bool) const {
    float r, h;
    CapsuleCollider::ScaledCapsule(_radius, _height, 1, lossyScale, r, h);
    ColliderShape out;
    // Bullet wants the distance between the hemisphere centres, not tip to tip: r 0.5 and h 2 give
    // a straight part of 1.
    out.shape = std::make_unique<btCapsuleShape>(r, h - 2 * r);
    return out;
}

float CharacterController::ShapeVolume(const Vector3& lossyScale) const {
    float r, h;
    CapsuleCollider::ScaledCapsule(_radius, _height, 1, lossyScale, r, h);
    // A cylinder plus the two hemispheres as one sphere: r 0.5 and h 2 give about 0.785 + 0.524 =
    // 1.309.
    return 3.14159265f * r * r * (h - 2 * r) + 4.18879f * r * r * r;
}

int CharacterController::AddColliderHitListener(HitListener listener) {
    _listeners.emplace_back(_nextListenerId, std::move(listener));
    // Returns the id just stored, then advances the counter, which never goes back, so a removed
    // listener's id is not handed out again.
    return _nextListenerId++;
}

void CharacterController::RemoveColliderHitListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

bool CharacterController::IsWalkable(const Vector3& normal) const {
    // The y of a unit normal is the cosine of the slope angle, so a 45 degree limit asks for about
    // 0.707 or more. The slack keeps a slope exactly at the limit walkable. The normal must be
    // unit length.
    return normal.y >= std::cos(std::clamp(_slopeLimit, 0.0f, 90.0f) * Math::Deg2Rad) - kEpsilon;
}

QueryFilter CharacterController::MakeFilter() const {
    PhysicsWorld& world = PhysicsWorld::Get();
    QueryFilter filter;
    filter.world = &world;
    filter.solidOnly = true;
    filter.ignoreOwner = this;
    filter.layerCollisionMask = world.Layers().MaskOf(GetGameObject()->GetLayer());
    return filter;
}

bool CharacterController::SteepUnder(const Vector3& point, const Vector3& contactNormal) const {
    // The contact normal points at the capsule, so its reversed horizontal part leads into the
    // surface. Shifting the ray 1 cm that way puts it over the face behind an edge: the rounded
    // bottom resting on a box edge gets a slanted normal, but the ray finds the flat top.
    Vector3 inward(-contactNormal.x, 0, -contactNormal.z);
    if (glm::length(inward) > kEpsilon) inward = glm::normalize(inward) * 0.01f;
    btVector3 from = bt::ToBt(point + inward + Vec3::Up * 0.05f);
    btVector3 to = bt::ToBt(point + inward + Vec3::Down * 0.05f);
    ClosestRayCallback callback(from, to, MakeFilter());
    PhysicsWorld::Get().Bullet().rayTest(from, to, callback);
    // If the 10 cm ray finds nothing, the contact normal decides.
    Vector3 normal = callback.hasHit() ? Math::Normalized(bt::ToGlm(callback.m_hitNormalWorld)) : contactNormal;
    return !IsWalkable(normal);
}

CharacterController::SweepResult CharacterController::Sweep(const Vector3& from, const Vector3& delta) const {
    SweepResult result;
    const ColliderBinding* b = Binding();
    PhysicsWorld& world = PhysicsWorld::Get();
    QueryFilter filter = MakeFilter();
    btVector3 a = bt::ToBt(from), z = bt::ToBt(from + delta);
    ClosestSweepCallback callback(a, z, filter);
    // The cast relies on MakeShape building a capsule, which is convex. The caller must have made
    // sure that the binding and its shape exist, as Move does.
    world.Bullet().convexSweepTest(static_cast<const btConvexShape*>(b->shape.get()),
                                   btTransform(btQuaternion::getIdentity(), a),
                                   btTransform(btQuaternion::getIdentity(), z), callback);
    if (!callback.hasHit() || !callback.collider) return result;
    result.hit = true;
    // The fraction covers the whole sweep, including the skin the caller added: 0.25 of a 0.4 m
    // sweep is 0.1 m.
    result.distance = callback.m_closestHitFraction * glm::length(delta);
    result.point = bt::ToGlm(callback.m_hitPointWorld);
    result.normal = Math::Normalized(bt::ToGlm(callback.m_hitNormalWorld));
    if (glm::dot(result.normal, delta) > 0) result.normal = -result.normal;  // always facing the mover
    result.collider = callback.collider;
    return result;
}

void CharacterController::Depenetrate(Vector3& position) {
    ColliderBinding* b = Binding();
    PhysicsWorld& world = PhysicsWorld::Get();
    QueryFilter filter = MakeFilter();
    btCollisionObject* self = b->object.get();
    // Each pass resolves just the deepest contact and tests again, since one push can open or
    // close others. Overlap left after the last pass is accepted.
    for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
        // contactTest reads the pose from the object itself, so the corrected position has to be
        // written before each test.
        self->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::ToBt(position)));
        PenetrationCallback callback(filter, self);
        world.Bullet().contactTest(self, callback);
        if (callback.deepest <= 1e-4f) break;
        // One percent more than the depth, so that rounding does not leave the capsule still
        // touching.
        position += bt::ToGlm(callback.push) * 1.01f;
    }
}

void CharacterController::Classify(const SweepResult& hit, const Vector3& centreAtContact) {
    float r, h;
    CapsuleCollider::ScaledCapsule(_radius, _height, 1, GetTransform()->GetLossyScale(), r, h);
    // With h 2 and r 0.5 this is 0.5: a contact 0.8 below the centre is on the bottom hemisphere,
    // one 0.3 below is on the side.
    float halfStraight = h * 0.5f - r;  // from the centre to each hemisphere's centre
    float y = hit.point.y - centreAtContact.y;
    if (y < -halfStraight - 1e-4f) _flags |= CollidedBelow;
    else if (y > halfStraight + 1e-4f) _flags |= CollidedAbove;
    else _flags |= CollidedSides;
}

void CharacterController::RecordHit(const SweepResult& hit, const Vector3& direction, float remaining) {
    ControllerColliderHit record;
    record.controller = this;
    record.collider = hit.collider;
    record.rigidbody = AttachedBodyOf(hit.collider->Binding());
    record.point = hit.point;
    record.normal = hit.normal;
    record.moveDirection = direction;
    record.moveLength = remaining;
    _hits.push_back(record);
}

float CharacterController::SlideMove(Vector3& position, const Vector3& motion, Pass pass, int maxSweeps) {
    Vector3 remaining = motion;
    Vector3 previousNormal(0);
    float moved = 0;
    // Cleared so that a pass which hits nothing leaves zero, which Move reads as having landed on
    // nothing.
    _lastNormal = Vec3::Zero;
    for (int sweep = 0; sweep < maxSweeps; ++sweep) {
        float length = glm::length(remaining);
        if (length < kEpsilon) break;
        Vector3 direction = remaining / length;
        // Look a skin further than the move: a surface within the skin at the end is
        // touched too (so resting on the ground reads as grounded every time).
        float skin = std::max(_skinWidth, 0.0f);
        SweepResult hit = Sweep(position, direction * (length + skin));
        if (!hit.hit) {
            position += remaining;
            moved += length;
            break;
        }
        // Stop short by the skin so the next sweep starts clear of the surface.
        float travel = std::clamp(hit.distance - skin, 0.0f, length);
        // Uses the centre at the full hit distance, not the position held back by the skin,
        // because the contact point lies on the capsule only there.
        Classify(hit, position + direction * hit.distance);
        position += direction * travel;
        moved += travel;
        RecordHit(hit, direction, length - travel);
        _lastNormal = hit.normal;
        _lastPoint = hit.point;
        // The up and down passes end at their first contact, so landing on a slope does not slide
        // the capsule down it.
        if (pass != Pass::Side || length - travel < kEpsilon) break;

        // Slide along the surface; a wall or a too-steep slope is slid along
        // horizontally so that sliding never lifts the capsule up it.
        Vector3 normal = hit.normal;
        if (!IsWalkable(normal)) {
            normal.y = 0;
            // A level underside has no horizontal part to slide along, and normalizing it would
            // divide by zero.
            if (glm::length(normal) < kEpsilon) break;
            normal = glm::normalize(normal);
        }
        Vector3 leftover = direction * (length - travel);
        // Removes the part heading into the surface: a leftover of (1, 0, 1) against normal (-1,
        // 0, 0) becomes (0, 0, 1).
        Vector3 slide = leftover - normal * glm::dot(leftover, normal);
        if (sweep > 0 && glm::dot(slide, previousNormal) < 0) {
            // Into a crease between two surfaces: follow the crease line.
            Vector3 crease = glm::cross(previousNormal, normal);
            float creaseLength = glm::length(crease);
            // Projects the leftover onto the crease, dividing by the squared length because the
            // cross product is not unit. Between two upright walls the crease is vertical, so a
            // horizontal leftover becomes zero and the loop ends in the corner.
            slide = creaseLength > kEpsilon ? crease * (glm::dot(leftover, crease) / (creaseLength * creaseLength))
                                            : Vec3::Zero;
        }
        // Keeps the flattened normal for steep surfaces, so the next crease is built from the same
        // direction the slide used.
        previousNormal = normal;
        remaining = slide;
    }
    return moved;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    _flags = CollisionFlagsNone;
    _hits.clear();
    ColliderBinding* b = Binding();
    Transform* t = GetTransform();
    if (!b || !b->object || !b->shape) {
        Log::Warning("CharacterController.Move on '" + GetGameObject()->GetName() +
                     "', which is not in the physics world (disabled or inactive): it does not move");
        return _flags;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    if (!world.PrepareQuery()) return _flags;
    // From the object's pivot to the capsule's centre. The sweeps work on the centre, so the same
    // offset is taken off again before the position is written.
    Vector3 offset = t->GetRotation() * (_center * t->GetLossyScale());
    Vector3 start = t->GetPosition() + offset;
    Vector3 position = start;
    Depenetrate(position);

    // A shorter motion skips the passes and leaves the flags at none, but the push out of overlaps
    // above still takes effect.
    if (glm::length(motion) >= _minMoveDistance) {
        Vector3 horizontal(motion.x, 0, motion.z);
        float rise = std::max(motion.y, 0.0f), fall = std::max(-motion.y, 0.0f);
        bool walking = glm::length(horizontal) > kEpsilon;
        float step = walking ? std::max(_stepOffset, 0.0f) : 0.0f;

        Vector3 origin = position;
        size_t hitsBefore = _hits.size();
        CollisionFlags flagsBefore = _flags;
        auto walk = [&](float stepUp) {
            float climbed = (stepUp + rise > 0) ? SlideMove(position, Vec3::Up * (stepUp + rise), Pass::Up, 1) : 0;
            // Separates the step from the upward motion, so that only the step is taken back down.
            // With a step of 0.3 and a rise of 0.5, a free climb of 0.8 gives 0.3; under a ceiling
            // that allows 0.1 it gives 0.1.
            float stepped = std::min(stepUp, climbed);
            SlideMove(position, horizontal, Pass::Side, kSideSweeps);
            if (stepped + fall > 0) SlideMove(position, Vec3::Down * (stepped + fall), Pass::Down, 1);
            return stepped;
        };
        float stepped = walk(step);
        // A step that lands on a surface too steep to stand on was a climb up a wall or a
        // steep slope: take the move again without the step.
        if (stepped > kEpsilon && _lastNormal != Vec3::Zero && !IsWalkable(_lastNormal) &&
            SteepUnder(_lastPoint, _lastNormal)) {
            // Rolls back to the state after Depenetrate, so the flags and listeners see nothing of
            // the abandoned attempt.
            position = origin;
            _hits.resize(hitsBefore);
            _flags = flagsBefore;
            walk(0);
        }
    }

    float dt = Time::DeltaTime();
    // Measured from before Depenetrate, so a push out of an overlap counts as velocity too. A zero
    // time step gives zero instead of a division by zero.
    _velocity = dt > 0 ? (position - start) / dt : Vec3::Zero;
    t->SetPosition(position - offset);
    world.PlaceCharacter(this);

    if (!_hits.empty() && !_listeners.empty()) {
        auto listeners = _listeners;  // a listener may remove itself or another
        // Copied because a listener may call Move, which clears _hits during the loop.
        auto hits = _hits;
        for (const auto& hit : hits)
            for (const auto& [id, listener] : listeners) listener(hit);
    }
    return _flags;
}

}  // namespace ef
