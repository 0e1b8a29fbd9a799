#pragma once
// The physics module's engine system: owns the Bullet world and mirrors the scene's
// colliders, rigid bodies and joints into it. It installs itself on first use (the first
// collider, body or query), so a scene needs no set-up.
//
// Each physics step (after the FixedUpdate hooks):
//   1. sync: transforms moved since the last step are pushed into Bullet (static and
//      kinematic colliders move, dynamic bodies teleport), layer changes re-filter pairs,
//      joints whose bodies both exist are connected;
//   2. Bullet steps once by exactly the step length;
//   3. dynamic bodies write their poses back into their transforms (parents first);
//   4. contacts and overlaps are read from Bullet's manifolds, compared with the last
//      step's, and the callbacks are dispatched on the main thread (ContactTracker).
// Queries sync first too, so they see transforms moved since the step.
//
// Pairing rules: two colliders meet when their layers collide in the matrix, they are
// not on the same object or the same rigid body / character controller, and they are
// not both static solids (nor a controller and a static solid: the controller sweeps
// against those itself). Triggers meet everything else under these rules, static ones
// included, so a trigger reports every overlapping collider whose layer collides.
//
// Everything here runs on the main thread. Debian's Bullet has one shared ray-test stack
// (no BT_THREADSAFE), so queries assert that they are called from the thread that made
// the world.
#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Types.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerCollisionMatrix.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btSphereShape;
class btTransform;

namespace ef {

class Collider;
class CharacterController;
class Engine;
class GameObject;
class Joint;
class PhysicsPairFilter;
class Rigidbody;
class Transform;
struct ColliderBinding;
struct PhysicsProxy;
struct RigidbodyBinding;

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;

    /// The current engine's world, created on first use.
    static PhysicsWorld& Get();
    /// The current engine's world if there is one (never creates it).
    static PhysicsWorld* Find();

    int Order() const override { return -100; }
    void PhysicsStep(float stepSeconds) override;

    /// Pushes pending transform, layer and joint changes into Bullet (every step and
    /// before every query; cheap when nothing moved).
    void SyncTransforms();
    /// Checks the thread and syncs; queries call it first. Off the main thread it
    /// asserts, and returns nullptr where asserts are compiled out.
    btCollisionWorld* PrepareQuery();
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }

    // --- Settings ---
    LayerCollisionMatrix& Layers() { return _layers; }
    const LayerCollisionMatrix& Layers() const { return _layers; }
    void SetIgnoreLayerCollision(int layerA, int layerB, bool ignore);
    /// `layer` meets exactly the layers in `mask`; pairs are re-filtered once.
    void SetLayerCollisionMask(int layer, uint32_t mask);
    /// See Physics::IgnoreTriggerPairsWithin.
    void AddTriggerGroup(GameObject* root);
    Vector3 GetGravity() const { return _gravity; }
    void SetGravity(const Vector3& metresPerSecondSquared);
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    /// Colliders this close (metres) count as touching: contacts begin a little before
    /// the shapes meet and end a little after they part, so resting bodies do not flicker.
    float ContactOffset() const { return _contactOffset; }

    // --- Called by the components ---
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    /// The trigger flag changed or the collider moved under another owner.
    void RehomeCollider(Collider* collider);
    /// A size changed: rebuild the shape where it is.
    void RebuildShape(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    /// Mass, gravity, drag, constraints or the kinematic flag changed.
    void ApplyBodySettings(Rigidbody* body, bool kinematicChanged);
    /// Puts the body at the object pose now (SetPosition/SetRotation).
    void TeleportBody(Rigidbody* body);
    /// A MovePosition/MoveRotation of `body` waits for the next sync.
    void NoteMovePending(Rigidbody* body);
    /// Pushes a character's capsule to its transform at once (after a Move).
    void PlaceCharacter(CharacterController* controller);
    void AddJoint(Joint* joint);
    void RemoveJoint(Joint* joint);
    /// Limits or bodies changed: reconnect at the next sync.
    void ReconnectJoint(Joint* joint);

    // --- Used by queries and the contact tracker ---
    btDiscreteDynamicsWorld& Bullet() { return *_world; }
    /// The engine collider behind a Bullet object; `childIndex` picks a body's child.
    static Collider* ResolveCollider(const btCollisionObject* object, int childIndex);
    /// Whether a query with this layer mask and trigger choice may report the collider.
    bool QueryAccepts(const Collider& collider, int layerMask, bool hitTriggers) const;
    /// Broad test on a Bullet object before its shapes are looked at (live layers).
    bool QueryMayAccept(const PhysicsProxy& proxy, int layerMask, bool hitTriggers) const;
    bool ResolveTriggers(int queryTriggerInteraction) const;
    /// World pose of a collider's shape frame (object pose, shape centre, upright flag).
    static btTransform ColliderPose(const Collider& collider);
    /// A reusable sphere for overlap queries and sweeps (main thread only).
    btCollisionObject& ScratchSphere(float radius);

private:
    void Attach(Collider* collider);
    void Detach(Collider* collider);
    void AttachStandalone(Collider* collider);
    void RebuildBody(Rigidbody* body);
    void ConfigureBody(Rigidbody* body, bool kinematicChanged);
    void RehomeSubtree(Transform* root);
    void RehomeBelow(Transform* node, const Transform* root);
    std::unique_ptr<ColliderBinding> TakeColliderBinding();
    std::unique_ptr<RigidbodyBinding> TakeBodyBinding();
    void Sync(bool stepping);
    void SyncForStep();
    void SyncEverything();
    void SyncMarked();
    void SizeMarks();
    void MarkMovedNodes();
    void MarkListedBodies();
    /// Lets go of every body waiting for the step (each has just been synced).
    void ClearListedBodies();
    void ListBody(RigidbodyBinding& body);
    void UnlistBody(Rigidbody* body);
    void SetDetached(ColliderBinding& binding, bool detached);
    /// A moved node's world pose and lossy scale, read once for every collider on it.
    struct NodePose;
    /// `known`: the pose of the collider's node when the caller has read it already.
    void SyncCollider(ColliderBinding& collider, bool stepping, const NodePose* known = nullptr);
    void SyncBody(RigidbodyBinding& body);
    void PlaceStandalone(Collider* collider);
    void RefreshLayer(Collider* collider);
    void RefreshAllProxies();
    void RefreshHearing();
    void RecordVelocities();
    void WriteBackBodies();
    void ConnectJoints();
    bool Connect(Joint* joint);
    void Disconnect(Joint* joint);
    void DisconnectJointsOf(const Rigidbody* body);
    void WakeTouching(Collider* collider);
    void Mirror(Transform* node, ColliderBinding* collider, RigidbodyBinding* body);
    void Unmirror(Transform* node, ColliderBinding* collider, RigidbodyBinding* body);
    void SyncMoved();
    int64_t TriggerGroupOf(const Transform* node) const;

    Engine& _engine;
    std::thread::id _mainThread;
    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<PhysicsPairFilter> _pairFilter;  // outlives the world that calls it
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btSphereShape> _placeholderShape;  ///< shape of a body without solid colliders
    std::unique_ptr<btSphereShape> _scratchShape;
    std::unique_ptr<btCollisionObject> _scratchObject;
    LayerCollisionMatrix _layers;
    ContactTracker _contacts;

    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    std::vector<std::unique_ptr<ColliderBinding>> _spareColliderBindings;
    std::vector<std::unique_ptr<RigidbodyBinding>> _spareBodyBindings;
    std::vector<Collider*> _riders;  ///< RemoveBody's scratch, one slice per call in progress
    std::vector<Joint*> _joints;
    std::vector<std::pair<int, Rigidbody*>> _writeOrder;  ///< scratch: (depth, body)
    /// What sits on each node the world mirrors, one row per node, found through the
    /// node's Transform::MirrorSlot: a query syncs only the nodes that moved since the
    /// last sync instead of every collider, and reaches each one's row without a lookup.
    /// A short list that keeps its first entry in place: nearly every node carries one
    /// collider or one body, which the sync then reaches without following a second pointer.
    template <class T>
    struct ShortList {
        T* first = nullptr;
        std::vector<T*> rest;  ///< in the order they came, like the first
        bool Empty() const { return first == nullptr; }
        void Add(T* item);
        void Remove(T* item);
        template <class Visit>
        void ForEach(Visit&& visit) const {
            if (!first) return;
            visit(*first);
            for (T* item : rest) visit(*item);
        }
    };
    struct MirroredNode {
        Transform* node = nullptr;  ///< null while the row is free
        ShortList<ColliderBinding> colliders;
        ShortList<RigidbodyBinding> bodies;
    };
    std::vector<MirroredNode> _mirrored;
    /// Rows given up, for the next node to take: a freed row keeps its lists' room, so
    /// pooled objects switched off and on again allocate nothing here.
    std::vector<int> _freeMirrorRows;
    std::vector<Transform*> _moved;  ///< scratch: nodes moved since the last sync
    /// Bodies that owe Bullet a pose the next step must push: a pending MovePosition or
    /// MoveRotation, or a move no query needed to see (a body without solid colliders).
    std::vector<Rigidbody*> _listedBodies;
    /// Step scratch, one flag per collider / body slot: what the step syncs, so that it
    /// visits them in slot order as a walk over every collider would.
    std::vector<uint8_t> _colliderMarks, _bodyMarks;
    /// Layer changes are looked for on the steps after one (GameObject::LayerChangeCount).
    uint64_t _layerChangesSeen = ~uint64_t{0};
    /// Listener changes are looked for on the steps after one (TriggerListeners).
    uint64_t _listenerChangesSeen = 0;
    int _detachedColliders = 0;  ///< registered colliders waiting outside Bullet to attach
    std::unordered_set<int64_t> _triggerGroups;  ///< instance ids of the roots
    int _unconnectedJoints = 0;
    bool _movesPending = false;

    Vector3 _gravity{0, -9.81f, 0};
    bool _queriesHitTriggers = true;
    float _contactOffset = 0.01f;
};

}  // namespace ef
