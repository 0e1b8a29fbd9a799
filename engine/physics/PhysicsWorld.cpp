#include "engine/physics/PhysicsWorld.h"

// [SECTION] index
//   creation and lookup
//   colliders: register, attach (find the owner, build the shape), detach
//   bodies: register, rebuild the compound, settings
//   sync: transforms, layers, joints
//   the step: velocities, Bullet, write-back, contacts
//   joints
//   query helpers

#include <algorithm>
#include <cassert>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointBinding.h"
#include "engine/physics/PhysicsDynamicsWorld.h"
#include "engine/physics/PhysicsPairFilter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyBinding.h"
#include "engine/physics/TriggerListeners.h"

namespace ef {

namespace {

PhysicsWorld* g_cached = nullptr;  // the current engine's world, to skip the system lookup

btTransform ObjectPose(const Transform* t) { return bt::ToBt(t->GetPosition(), t->GetRotation()); }

bool SameScale(const Vector3& a, const Vector3& b) {
    Vector3 d = glm::abs(a - b);
    return d.x <= 1e-5f * std::max(1.0f, std::abs(a.x)) && d.y <= 1e-5f * std::max(1.0f, std::abs(a.y)) &&
           d.z <= 1e-5f * std::max(1.0f, std::abs(a.z));
}

}  // namespace

template <class T>
void PhysicsWorld::ShortList<T>::Add(T* item) {
    if (!first) first = item;
    else rest.push_back(item);
}

template <class T>
void PhysicsWorld::ShortList<T>::Remove(T* item) {
    if (first != item) {
        std::erase(rest, item);
        return;
    }
    first = nullptr;
    if (rest.empty()) return;
    first = rest.front();
    rest.erase(rest.begin());
}

struct PhysicsWorld::NodePose {
    Vector3 position;
    Quaternion rotation;
    Vector3 lossyScale;
    uint64_t version;

    static NodePose Of(const Transform& node) {
        return {node.GetPosition(), node.GetRotation(), node.GetLossyScale(), node.Version()};
    }
};

namespace {

/// World pose of a collider's shape frame from its node's pose and lossy scale.
btTransform ShapePose(const Vector3& position, const Quaternion& rotation, const Vector3& lossyScale,
                      const Vector3& shapeCentre, bool upright) {
    return bt::ToBt(position + rotation * (shapeCentre * lossyScale), upright ? QuaternionIdentity : rotation);
}

/// Moves a standalone collider's Bullet object to `pose`. The first move makes a still
/// solid kinematic: from then on it wakes the bodies it pushes.
void PlaceObject(btCollisionWorld& world, ColliderBinding& b, const btTransform& pose) {
    btCollisionObject* o = b.object.get();
    o->setWorldTransform(pose);
    if (!b.moved) {
        b.moved = true;
        int flags = (o->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        o->setCollisionFlags(flags);
        o->forceActivationState(DISABLE_DEACTIVATION);
    }
    world.updateSingleAabb(o);
}

bool Stays(const Component* c) { return c->GetGameObject()->ActiveInHierarchy() && !c->IsDestroyPending(); }

uint32_t LiveLayerBits(const Collider* c) { return 1u << c->GetGameObject()->GetLayer(); }

int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->GetParent(); p; p = p->GetParent()) ++depth;
    return depth;
}

/// Bullet keeps a pair's contact points from step to step and drops one only when the
/// shapes drift apart along the surface or separate along its normal. A collider moved
/// through a trigger in jumps (a head pulled back along its path, anything placed by its
/// transform) can leave a point that still reads as deep penetration after the shapes
/// are metres apart, and then the overlap never ends. Nothing is solved for a trigger
/// pair, so its points are found afresh every step instead.
void FreshTriggerPointsNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                    const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (pair.m_algorithm && (!a->hasContactResponse() || !b->hasContactResponse())) {
        static btManifoldArray manifolds;  // main thread only, like every step
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// [SECTION] creation and lookup

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine), _mainThread(std::this_thread::get_id()) {
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _dispatcher->setNearCallback(&FreshTriggerPointsNearCallback);
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _pairFilter = std::make_unique<PhysicsPairFilter>(_layers);
    _world = std::make_unique<PhysicsDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
    _world->setGravity(bt::ToBt(_gravity));
    _world->setForceUpdateAllAabbs(false);
    _world->getPairCache()->setOverlapFilterCallback(_pairFilter.get());
    _placeholderShape = std::make_unique<btSphereShape>(0.05f);
    _scratchShape = std::make_unique<btSphereShape>(1.0f);
    _scratchObject = std::make_unique<btCollisionObject>();
    _scratchObject->setCollisionShape(_scratchShape.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Objects die before systems, so everything has normally left already. Whatever is
    // left goes now, without callbacks: Bullet's world must be empty when it is deleted.
    _contacts.Clear();
    for (Joint* j : _joints) {
        if (j->Binding()->constraint) _world->removeConstraint(j->Binding()->constraint.get());
        j->BindingSlot().reset();
    }
    for (Collider* c : _colliders) {
        if (c->Binding()->object) _world->removeCollisionObject(c->Binding()->object.get());
        c->BindingSlot().reset();
        c->GetTransform()->RemoveMirror();
        c->GetTransform()->SetMirrorSlot(-1);
    }
    for (Rigidbody* rb : _bodies) {
        _world->removeRigidBody(rb->Binding()->body.get());
        rb->BindingSlot().reset();
        rb->GetTransform()->RemoveMirror();
        rb->GetTransform()->SetMirrorSlot(-1);
    }
    for (int i = _world->getNumConstraints() - 1; i >= 0; --i) _world->removeConstraint(_world->getConstraint(i));
    for (int i = _world->getNumCollisionObjects() - 1; i >= 0; --i)
        _world->removeCollisionObject(_world->getCollisionObjectArray()[i]);
    if (g_cached == this) g_cached = nullptr;
}

PhysicsWorld* PhysicsWorld::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    if (g_cached && &g_cached->_engine == &engine) return g_cached;
    PhysicsWorld* world = engine.GetSystem<PhysicsWorld>();
    if (world) g_cached = world;
    return world;
}

PhysicsWorld& PhysicsWorld::Get() {
    if (PhysicsWorld* world = Find()) return *world;
    Engine& engine = Engine::Current();
    g_cached = engine.CreateSystem<PhysicsWorld>(engine);
    return *g_cached;
}

void PhysicsWorld::SetGravity(const Vector3& metresPerSecondSquared) {
    _gravity = metresPerSecondSquared;
    _world->setGravity(bt::ToBt(_gravity));
    for (Rigidbody* rb : _bodies) ConfigureBody(rb, false);
}

void PhysicsWorld::SetIgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    _layers.SetIgnore(layerA, layerB, ignore);
    RefreshAllProxies();
}

void PhysicsWorld::SetLayerCollisionMask(int layer, uint32_t mask) {
    if (_layers.MaskOf(layer) == mask) return;
    _layers.SetMask(layer, mask);
    RefreshAllProxies();
}

void PhysicsWorld::AddTriggerGroup(GameObject* root) {
    if (!_triggerGroups.insert(root->GetInstanceID()).second) return;
    // What is in the world below it already leaves the pairs it no longer makes.
    for (Rigidbody* rb : root->GetComponentsInChildren<Rigidbody>(true)) {
        RigidbodyBinding* b = rb->Binding();
        if (!b) continue;
        b->proxy.triggerGroup = TriggerGroupOf(rb->GetTransform());
        _world->refreshBroadphaseProxy(b->body.get());
    }
    for (Collider* c : root->GetComponentsInChildren<Collider>(true)) {
        ColliderBinding* b = c->Binding();
        if (!b) continue;
        b->proxy.triggerGroup = TriggerGroupOf(c->GetTransform());
        if (b->object) _world->refreshBroadphaseProxy(b->object.get());
    }
}

int64_t PhysicsWorld::TriggerGroupOf(const Transform* node) const {
    if (_triggerGroups.empty()) return 0;
    for (; node; node = node->GetParent()) {
        int64_t id = node->GetGameObject()->GetInstanceID();
        if (_triggerGroups.count(id)) return id;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// [SECTION] colliders

void PhysicsWorld::AddCollider(Collider* collider) {
    assert(!collider->Binding() && "collider registered twice");
    auto& slot = collider->BindingSlot();
    slot = TakeColliderBinding();
    slot->index = static_cast<int>(_colliders.size());
    slot->proxy.collider = collider;
    slot->proxy.gameObject = collider->GetGameObject();
    slot->node = collider->GetTransform();
    slot->upright = collider->IsUpright();
    ++_detachedColliders;  // a fresh binding is detached until Attach
    _colliders.push_back(collider);
    Mirror(collider->GetTransform(), slot.get(), nullptr);
    Attach(collider);
    // Colliders below a controller belong to it from now on.
    if (dynamic_cast<CharacterController*>(collider)) RehomeSubtree(collider->GetTransform());
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    ColliderBinding* b = collider->Binding();
    if (!b) return;
    WakeTouching(collider);
    // The exits go out while the collider is still whole (its body's object hears them).
    _contacts.ColliderRemoved(collider);
    b = collider->Binding();
    if (!b) return;  // an exit callback removed it already
    Detach(collider);
    --_detachedColliders;  // it leaves the world detached
    int index = b->index;
    _colliders[index] = _colliders.back();
    _colliders[index]->Binding()->index = index;
    _colliders.pop_back();
    _spareColliderBindings.push_back(std::move(collider->BindingSlot()));
    Unmirror(collider->GetTransform(), b, nullptr);
    if (dynamic_cast<CharacterController*>(collider)) RehomeSubtree(collider->GetTransform());
}

// Bindings of colliders and bodies that left are kept for the next to join, so that
// pooled objects switched off and on again allocate nothing here.
std::unique_ptr<ColliderBinding> PhysicsWorld::TakeColliderBinding() {
    if (_spareColliderBindings.empty()) return std::make_unique<ColliderBinding>();
    std::unique_ptr<ColliderBinding> binding = std::move(_spareColliderBindings.back());
    _spareColliderBindings.pop_back();
    *binding = ColliderBinding{};
    return binding;
}

std::unique_ptr<RigidbodyBinding> PhysicsWorld::TakeBodyBinding() {
    if (_spareBodyBindings.empty()) return std::make_unique<RigidbodyBinding>();
    std::unique_ptr<RigidbodyBinding> binding = std::move(_spareBodyBindings.back());
    _spareBodyBindings.pop_back();
    std::vector<Collider*> children = std::move(binding->children);  // its capacity stays
    *binding = RigidbodyBinding{};
    children.clear();
    binding->children = std::move(children);
    return binding;
}

void PhysicsWorld::RehomeCollider(Collider* collider) {
    if (!collider->Binding()) return;
    WakeTouching(collider);
    Detach(collider);
    if (Stays(collider)) Attach(collider);
}

void PhysicsWorld::RebuildShape(Collider* collider) { RehomeCollider(collider); }

void PhysicsWorld::RehomeSubtree(Transform* root) { RehomeBelow(root, root); }

// A walk of the tree rather than GetComponentsInChildren, which builds lists: a body
// that joins re-homes what is below it every time it does.
void PhysicsWorld::RehomeBelow(Transform* node, const Transform* root) {
    const auto& components = node->GetGameObject()->Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* c = dynamic_cast<Collider*>(components[i].get()))
            if (c->Binding() && !(node == root && dynamic_cast<CharacterController*>(c))) RehomeCollider(c);
    for (Transform* child : node->Children()) RehomeBelow(child, root);
}

void PhysicsWorld::Attach(Collider* collider) {
    ColliderBinding& b = *collider->Binding();
    Transform* t = collider->GetTransform();
    b.parent = t->GetParent();
    b.layer = collider->GetGameObject()->GetLayer();
    b.version = t->Version();
    b.scale = t->GetLossyScale();
    SetDetached(b, false);

    // The owner: a controller owns itself; else the nearest body or controller above.
    auto* controller = dynamic_cast<CharacterController*>(collider);
    Rigidbody* body = nullptr;
    const void* owner = controller;
    b.ownerOnSelf = controller != nullptr;
    if (!controller)
        for (Transform* n = t; n; n = n->GetParent()) {
            GameObject* go = n->GetGameObject();
            if (auto* rb = go->GetComponent<Rigidbody>(); rb && rb->Binding()) {
                body = rb;
                owner = rb;
                b.ownerOnSelf = n == t;
                break;
            }
            if (auto* ch = go->GetComponent<CharacterController>(); ch && ch->Binding()) {
                owner = ch;
                b.ownerOnSelf = n == t;
                break;
            }
        }
    b.attachedBody = body;
    b.owner = owner;
    b.proxy.owner = owner;
    b.proxy.triggerGroup = TriggerGroupOf(t);

    bool trigger = !controller && collider->IsTrigger();
    ColliderShape made = collider->MakeShape(b.scale, body != nullptr || trigger);
    b.centre = collider->ShapeCenter();
    b.shape = std::move(made.shape);
    b.mesh = std::move(made.mesh);
    if (!b.shape) return;  // inert until its data is fixed
    b.shape->setUserPointer(collider);
    if (body && !trigger) {
        b.inCompound = true;
        body->Binding()->children.push_back(collider);
        RebuildBody(body);
    } else {
        AttachStandalone(collider);
    }
}

void PhysicsWorld::AttachStandalone(Collider* collider) {
    ColliderBinding& b = *collider->Binding();
    bool controller = dynamic_cast<CharacterController*>(collider) != nullptr;
    bool trigger = !controller && collider->IsTrigger();
    b.proxy.kind = controller ? PhysicsProxy::Kind::Character
                   : trigger  ? PhysicsProxy::Kind::Trigger
                              : PhysicsProxy::Kind::Static;
    b.proxy.layerBits = 1u << b.layer;
    b.object = std::make_unique<btCollisionObject>();
    btCollisionObject* o = b.object.get();
    o->setCollisionShape(b.shape.get());
    o->setUserPointer(&b.proxy);
    // A standalone collider that has moved once is kinematic from then on: it wakes the
    // bodies it pushes. A still static solid sleeps like Bullet's own static bodies.
    bool kinematic = controller || b.moved;
    int flags = kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setActivationState((kinematic || trigger) ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o->setWorldTransform(ColliderPose(*collider));
    b.proxy.heardLayers = TriggerListeners::HeardByCollider(*collider, b.attachedBody);
    _world->addCollisionObject(o);
}

void PhysicsWorld::Detach(Collider* collider) {
    ColliderBinding& b = *collider->Binding();
    if (b.inCompound && b.attachedBody && b.attachedBody->Binding()) {
        auto& children = b.attachedBody->Binding()->children;
        std::erase(children, collider);
        b.inCompound = false;
        RebuildBody(b.attachedBody);
    }
    b.inCompound = false;
    if (b.object) {
        _world->removeCollisionObject(b.object.get());
        b.object.reset();
    }
    b.shape.reset();
    b.mesh.reset();
    b.attachedBody = nullptr;
    b.owner = nullptr;
    b.proxy.owner = nullptr;
    b.childIndex = -1;
    SetDetached(b, true);
}

void PhysicsWorld::SetDetached(ColliderBinding& b, bool detached) {
    if (b.detached == detached) return;
    b.detached = detached;
    _detachedColliders += detached ? 1 : -1;
}

void PhysicsWorld::WakeTouching(Collider* collider) {
    auto wake = [](Collider* c) {
        Rigidbody* rb = AttachedBodyOf(c->Binding());
        if (rb && rb->Binding()) rb->Binding()->body->activate(true);
    };
    wake(collider);
    _contacts.ForEachPartner(collider, wake);
}

// ---------------------------------------------------------------------------------------
// [SECTION] bodies

void PhysicsWorld::AddBody(Rigidbody* rb) {
    assert(!rb->Binding() && "rigid body registered twice");
    auto& slot = rb->BindingSlot();
    slot = TakeBodyBinding();
    RigidbodyBinding& b = *slot;
    b.index = static_cast<int>(_bodies.size());
    b.proxy.kind = PhysicsProxy::Kind::Body;
    b.proxy.body = rb;
    b.proxy.owner = rb;
    b.proxy.gameObject = rb->GetGameObject();
    b.proxy.triggerGroup = TriggerGroupOf(rb->GetTransform());
    b.node = rb->GetTransform();
    b.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb->GetMass(), nullptr, _placeholderShape.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.proxy);
    Transform* t = rb->GetTransform();
    btTransform pose = ObjectPose(t);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.version = t->Version();
    _bodies.push_back(rb);
    Mirror(t, nullptr, &b);
    ConfigureBody(rb, false);
    b.proxy.heardLayers = TriggerListeners::HeardByBody(*rb, b.children);
    _world->addRigidBody(b.body.get());
    if (!rb->IsKinematic()) {
        b.body->setLinearVelocity(bt::ToBt(rb->HeldVelocity()));
        b.body->setAngularVelocity(bt::ToBt(rb->HeldAngularVelocity()));
    }
    RehomeSubtree(t);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    RigidbodyBinding* b = rb->Binding();
    if (!b) return;
    UnlistBody(rb);
    DisconnectJointsOf(rb);
    _world->removeRigidBody(b->body.get());
    // The riders are a slice on top of the kept list: re-homing may remove bodies in turn.
    const size_t begin = _riders.size();
    _riders.insert(_riders.end(), b->children.begin(), b->children.end());
    for (Collider* c : _colliders)
        if (c->Binding()->attachedBody == rb && !c->Binding()->inCompound) _riders.push_back(c);
    const size_t end = _riders.size();
    for (Collider* c : b->children) c->Binding()->inCompound = false;
    b->children.clear();
    int index = b->index;
    _bodies[index] = _bodies.back();
    _bodies[index]->Binding()->index = index;
    _bodies.pop_back();
    b->body.reset();
    b->compound.reset();
    _spareBodyBindings.push_back(std::move(rb->BindingSlot()));
    Unmirror(rb->GetTransform(), nullptr, b);
    // What rode the body is static now, or belongs to a body further up.
    for (size_t i = begin; i < end; ++i) RehomeCollider(_riders[i]);
    _riders.resize(begin);
}

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    RigidbodyBinding& b = *rb->Binding();
    btCompoundShape& compound = *b.compound;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    // Child frames in the object's frame, and their volume-weighted centre.
    Transform* t = rb->GetTransform();
    btTransform objectPose = ObjectPose(t);
    btTransform toObject = objectPose.inverse();
    std::vector<btTransform> locals;
    locals.reserve(b.children.size());
    btVector3 centre(0, 0, 0);
    btScalar totalWeight = 0;
    uint32_t layerBits = 0;
    for (Collider* c : b.children) {
        Transform* ct = c->GetTransform();
        locals.push_back(toObject * ColliderPose(*c));
        btScalar weight = std::max(c->ShapeVolume(ct->GetLossyScale()), 1e-9f);
        centre += locals.back().getOrigin() * weight;
        totalWeight += weight;
        layerBits |= LiveLayerBits(c);
    }
    if (totalWeight > 0) centre /= totalWeight;
    btTransform comOffset(btQuaternion::getIdentity(), centre);
    bool comMoved = (comOffset.getOrigin() - b.comOffset.getOrigin()).length2() > 1e-12f;
    b.comOffset = comOffset;
    btTransform fromCom = comOffset.inverse();
    for (size_t i = 0; i < b.children.size(); ++i) {
        compound.addChildShape(fromCom * locals[i], b.children[i]->Binding()->shape.get());
        b.children[i]->Binding()->childIndex = static_cast<int>(i);
    }
    b.proxy.layerBits = layerBits;
    b.proxy.heardLayers = TriggerListeners::HeardByBody(*rb, b.children);

    btRigidBody& body = *b.body;
    body.setCollisionShape(b.children.empty() ? static_cast<btCollisionShape*>(_placeholderShape.get()) : &compound);
    btTransform pose = objectPose * comOffset;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    ConfigureBody(rb, false);
    if (body.isInWorld()) _world->refreshBroadphaseProxy(&body);
    if (comMoved) {
        ++b.generation;
        DisconnectJointsOf(rb);
    }
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* rb, bool kinematicChanged) {
    if (rb->Binding()) ConfigureBody(rb, kinematicChanged);
}

void PhysicsWorld::ConfigureBody(Rigidbody* rb, bool kinematicChanged) {
    RigidbodyBinding& b = *rb->Binding();
    btRigidBody& body = *b.body;
    bool inWorld = body.isInWorld();
    // Bullet sorts bodies into its lists when they are added: re-add on a type change.
    if (kinematicChanged && inWorld) _world->removeRigidBody(&body);
    bool kinematic = rb->IsKinematic();
    b.kinematic = kinematic;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    if (kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btScalar mass = std::max(rb->GetMass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (b.children.size() == 1) b.children[0]->Binding()->shape->calculateLocalInertia(mass, inertia);
        else body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    if (rb->UseGravity() && !kinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(bt::ToBt(_gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Drag d per second: v *= exp(-d t), which is Bullet's (1 - damping)^t.
    auto damping = [](float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); };
    body.setDamping(damping(rb->GetDrag()), damping(rb->GetAngularDrag()));
    // Frozen axes take no forces and keep no velocity (Bullet integrates whatever
    // velocity a body has, whatever its factors).
    int c = rb->GetConstraints();
    btVector3 linear((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1, (c & FreezePositionZ) ? 0 : 1);
    btVector3 angular((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1, (c & FreezeRotationZ) ? 0 : 1);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
    if (kinematic) {
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    if (kinematicChanged) {
        if (!kinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        body.setInterpolationWorldTransform(body.getWorldTransform());
        if (inWorld) _world->addRigidBody(&body);
    }
}

void PhysicsWorld::TeleportBody(Rigidbody* rb) {
    RigidbodyBinding* b = rb->Binding();
    if (!b) return;
    Transform* t = rb->GetTransform();
    btTransform pose = ObjectPose(t) * b->comOffset;
    b->body->setWorldTransform(pose);
    b->body->setInterpolationWorldTransform(pose);
    b->body->activate(true);
    b->movePositionPending = b->moveRotationPending = false;
    _world->updateSingleAabb(b->body.get());
    b->version = t->Version();
}

// ---------------------------------------------------------------------------------------
// [SECTION] sync

void PhysicsWorld::SyncTransforms() { Sync(false); }

void PhysicsWorld::Sync(bool stepping) {
    // A query looks only at the nodes that moved since the last sync, which for a burst
    // of queries between small changes (a head turned, a ray cast) is a handful instead
    // of every collider.
    Transform::TakeMovedMirrors(_moved);
    if (stepping) {
        SyncForStep();
    } else {
        SyncMoved();
        // Pending MovePosition/MoveRotation are not transform changes.
        if (_movesPending) {
            MarkListedBodies();
            SyncMarked();
        }
    }
    _movesPending = false;
    if (_unconnectedJoints > 0) ConnectJoints();
}

void PhysicsWorld::SyncMoved() {
    for (const Transform* node : _moved) {
        const int row = node->MirrorSlot();
        if (row < 0) continue;  // nothing sits on it any more
        // Syncing re-homes or rebuilds at most; it never adds or removes mirrored nodes,
        // and it moves no transform, so the node's pose is read once for all on it.
        const MirroredNode& entry = _mirrored[static_cast<size_t>(row)];
        if (!entry.colliders.Empty()) {
            const NodePose pose = NodePose::Of(*node);
            entry.colliders.ForEach([&](ColliderBinding& b) { SyncCollider(b, false, &pose); });
        }
        // A body without solid colliders is seen by no query: it waits for the step.
        entry.bodies.ForEach([&](RigidbodyBinding& b) {
            if (b.proxy.layerBits != 0) SyncBody(b);
            else ListBody(b);
        });
    }
}

// The step pushes what changed in slot order, colliders before bodies, the order in
// which Bullet has always been told of them (its broadphase tree, and so the order of
// its pairs, depends on it). Mostly that is what moved; a layer change or a collider
// waiting to attach may concern any collider, and then every one is looked at.
void PhysicsWorld::SyncForStep() {
    const uint64_t layerChanges = GameObject::LayerChangeCount();
    if (layerChanges != _layerChangesSeen || _detachedColliders > 0) {
        _layerChangesSeen = layerChanges;
        SyncEverything();
        return;
    }
    MarkMovedNodes();
    MarkListedBodies();
    SyncMarked();
}

void PhysicsWorld::SyncEverything() {
    for (size_t i = 0; i < _colliders.size(); ++i) SyncCollider(*_colliders[i]->Binding(), true);
    for (Rigidbody* rb : _bodies) SyncBody(*rb->Binding());
    ClearListedBodies();
}

// The marks are sized here, when they are about to be written: colliders and bodies come
// and go between syncs, and a slot added since the last one must have its flag.
void PhysicsWorld::SizeMarks() {
    _colliderMarks.resize(_colliders.size());
    _bodyMarks.resize(_bodies.size());
}

void PhysicsWorld::MarkMovedNodes() {
    SizeMarks();
    for (const Transform* node : _moved) {
        const int row = node->MirrorSlot();
        if (row < 0) continue;
        const MirroredNode& entry = _mirrored[static_cast<size_t>(row)];
        entry.colliders.ForEach([&](const ColliderBinding& b) { _colliderMarks[b.index] = 1; });
        entry.bodies.ForEach([&](const RigidbodyBinding& b) { _bodyMarks[b.index] = 1; });
    }
}

void PhysicsWorld::MarkListedBodies() {
    SizeMarks();
    for (Rigidbody* rb : _listedBodies) _bodyMarks[rb->Binding()->index] = 1;
}

// Syncs the marked colliders, then the marked bodies, in slot order, and clears the
// marks and the list of bodies waiting (all of them are marked).
void PhysicsWorld::SyncMarked() {
    for (size_t i = 0; i < _colliderMarks.size(); ++i)
        if (_colliderMarks[i]) {
            _colliderMarks[i] = 0;
            SyncCollider(*_colliders[i]->Binding(), true);
        }
    for (size_t i = 0; i < _bodyMarks.size(); ++i)
        if (_bodyMarks[i]) {
            _bodyMarks[i] = 0;
            SyncBody(*_bodies[i]->Binding());
        }
    ClearListedBodies();
}

void PhysicsWorld::ClearListedBodies() {
    for (Rigidbody* rb : _listedBodies) rb->Binding()->listed = false;
    _listedBodies.clear();
}

void PhysicsWorld::ListBody(RigidbodyBinding& b) {
    if (b.listed) return;
    b.listed = true;
    _listedBodies.push_back(b.proxy.body);
}

void PhysicsWorld::UnlistBody(Rigidbody* rb) {
    RigidbodyBinding& b = *rb->Binding();
    if (!b.listed) return;
    b.listed = false;
    std::erase(_listedBodies, rb);
}

void PhysicsWorld::NoteMovePending(Rigidbody* rb) {
    _movesPending = true;
    ListBody(*rb->Binding());
}

void PhysicsWorld::Mirror(Transform* node, ColliderBinding* collider, RigidbodyBinding* body) {
    if (node->MirrorSlot() < 0) {
        if (_freeMirrorRows.empty()) {
            node->SetMirrorSlot(static_cast<int>(_mirrored.size()));
            _mirrored.emplace_back();
        } else {
            node->SetMirrorSlot(_freeMirrorRows.back());
            _freeMirrorRows.pop_back();
        }
        _mirrored[static_cast<size_t>(node->MirrorSlot())].node = node;
    }
    MirroredNode& entry = _mirrored[static_cast<size_t>(node->MirrorSlot())];
    if (collider) entry.colliders.Add(collider);
    if (body) entry.bodies.Add(body);
    node->AddMirror();
}

void PhysicsWorld::Unmirror(Transform* node, ColliderBinding* collider, RigidbodyBinding* body) {
    const int row = node->MirrorSlot();
    if (row < 0) return;
    MirroredNode& entry = _mirrored[static_cast<size_t>(row)];
    if (collider) entry.colliders.Remove(collider);
    if (body) entry.bodies.Remove(body);
    node->RemoveMirror();
    if (!entry.colliders.Empty() || !entry.bodies.Empty()) return;
    entry.node = nullptr;
    node->SetMirrorSlot(-1);
    _freeMirrorRows.push_back(row);
}

// The binding holds what a moved collider needs (its node, shape centre and Bullet object),
// so the common case follows no pointer through the collider or its object: this runs
// for every moved collider before every query, and each pointer followed is a cache line.
void PhysicsWorld::SyncCollider(ColliderBinding& b, bool stepping, const NodePose* known) {
    Collider* collider = b.proxy.collider;
    if (b.detached) {
        if (Stays(collider)) Attach(collider);
        return;
    }
    Transform* t = b.node;
    if (!b.ownerOnSelf && t->GetParent() != b.parent) {
        RehomeCollider(collider);
        return;
    }
    if (stepping && b.proxy.gameObject->GetLayer() != b.layer) RefreshLayer(collider);
    const uint64_t version = known ? known->version : t->Version();
    if (version == b.version) return;
    b.version = version;
    // The lossy scale walks every parent: it is taken once, for the check and the pose.
    const NodePose pose = known ? *known : NodePose::Of(*t);
    if (!SameScale(pose.lossyScale, b.scale)) {
        RebuildShape(collider);
        return;
    }
    if (!b.shape) return;
    if (b.inCompound) {
        if (b.ownerOnSelf) return;  // on the body's own object: moves with the body
        RigidbodyBinding& rbb = *b.attachedBody->Binding();
        btTransform local = rbb.comOffset.inverse() * ObjectPose(rbb.node).inverse() *
                            ShapePose(pose.position, pose.rotation, pose.lossyScale, b.centre, b.upright);
        rbb.compound->updateChildTransform(b.childIndex, local, true);
        _world->updateSingleAabb(rbb.body.get());
        return;
    }
    if (b.object) PlaceObject(*_world, b, ShapePose(pose.position, pose.rotation, pose.lossyScale, b.centre, b.upright));
}

void PhysicsWorld::PlaceStandalone(Collider* collider) {
    ColliderBinding& b = *collider->Binding();
    if (b.object) PlaceObject(*_world, b, ColliderPose(*collider));
}

void PhysicsWorld::PlaceCharacter(CharacterController* controller) {
    ColliderBinding* b = controller->Binding();
    if (!b || !b->object) return;
    PlaceStandalone(controller);
    b->version = controller->GetTransform()->Version();
}

void PhysicsWorld::SyncBody(RigidbodyBinding& b) {
    const Transform* t = b.node;
    bool pending = b.movePositionPending || b.moveRotationPending;
    uint64_t version = t->Version();
    if (!pending && version == b.version) return;
    Vector3 position = b.movePositionPending ? b.movePosition : t->GetPosition();
    Quaternion rotation = b.moveRotationPending ? b.moveRotation : t->GetRotation();
    btTransform pose = bt::ToBt(position, rotation) * b.comOffset;
    btRigidBody& body = *b.body;
    body.setWorldTransform(pose);
    // A kinematic body keeps its last pose as the step's start, so Bullet derives its
    // velocity from the move and pushes what is in the way; a dynamic one teleports.
    if (!b.kinematic) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    if (PhysicsDynamicsWorld::NeedsAabb(body)) _world->updateSingleAabb(&body);
    if (pending) b.writeBack = true;
    b.movePositionPending = b.moveRotationPending = false;
    b.version = version;
}

void PhysicsWorld::RefreshLayer(Collider* collider) {
    // Pairs may end: what rested on or under the collider must not stay asleep in place.
    WakeTouching(collider);
    ColliderBinding& b = *collider->Binding();
    b.layer = collider->GetGameObject()->GetLayer();
    if (b.object) {
        b.proxy.layerBits = 1u << b.layer;
        _world->refreshBroadphaseProxy(b.object.get());
    } else if (b.inCompound && b.attachedBody) {
        RigidbodyBinding& rbb = *b.attachedBody->Binding();
        uint32_t bits = 0;
        for (Collider* c : rbb.children) bits |= LiveLayerBits(c);
        rbb.proxy.layerBits = bits;
        _world->refreshBroadphaseProxy(rbb.body.get());
    }
}

void PhysicsWorld::RefreshAllProxies() {
    for (Collider* c : _colliders)
        if (c->Binding()->object) _world->refreshBroadphaseProxy(c->Binding()->object.get());
    for (Rigidbody* rb : _bodies) {
        _world->refreshBroadphaseProxy(rb->Binding()->body.get());
        rb->Binding()->body->activate(true);
    }
}

// ---------------------------------------------------------------------------------------
// [SECTION] the step

void PhysicsWorld::PhysicsStep(float stepSeconds) {
    assert(IsMainThread() && "the physics step runs on the thread that made the world");
    Sync(true);
    RefreshHearing();
    RecordVelocities();
    // Exactly one Bullet step of the engine's fixed length (no sub-stepping of its own).
    _world->stepSimulation(stepSeconds, 0);
    WriteBackBodies();
    _contacts.Update(*_dispatcher, _contactOffset);
}

// A listener that joined or left an object since the last step changes which trigger
// pairs are worth making: the objects whose side now hears other layers are filed
// afresh in the broadphase, which makes the pairs now heard (a resting overlap gets its
// enter at this step) and drops those no longer heard.
void PhysicsWorld::RefreshHearing() {
    const uint64_t changes = GameObject::TriggerListenerChangeCount();
    if (changes == _listenerChangesSeen) return;
    _listenerChangesSeen = changes;
    auto refile = [this](PhysicsProxy& proxy, uint32_t heard, btCollisionObject* object) {
        if (proxy.heardLayers == heard) return;
        proxy.heardLayers = heard;
        // A body without solid colliders makes no pairs whoever listens.
        if (proxy.layerBits != 0) _world->refreshBroadphaseProxy(object);
    };
    for (Collider* c : _colliders) {
        ColliderBinding& b = *c->Binding();
        if (b.object) refile(b.proxy, TriggerListeners::HeardByCollider(*c, b.attachedBody), b.object.get());
    }
    for (Rigidbody* rb : _bodies) {
        RigidbodyBinding& b = *rb->Binding();
        refile(b.proxy, TriggerListeners::HeardByBody(*rb, b.children), b.body.get());
    }
}

void PhysicsWorld::RecordVelocities() {
    for (Rigidbody* rb : _bodies) {
        RigidbodyBinding& b = *rb->Binding();
        b.velocityBeforeStep = bt::ToGlm(b.body->getLinearVelocity());
        b.activeBeforeStep = b.body->isActive();
    }
}

void PhysicsWorld::WriteBackBodies() {
    _writeOrder.clear();
    for (Rigidbody* rb : _bodies) {
        RigidbodyBinding& b = *rb->Binding();
        bool moving = !rb->IsKinematic() && (b.activeBeforeStep || b.body->isActive());
        if (moving || b.writeBack) _writeOrder.emplace_back(Depth(rb->GetTransform()), rb);
    }
    // Parents first: writing a parent moves its children's world poses.
    std::stable_sort(_writeOrder.begin(), _writeOrder.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, rb] : _writeOrder) {
        RigidbodyBinding& b = *rb->Binding();
        btTransform pose = b.body->getWorldTransform() * b.comOffset.inverse();
        rb->GetTransform()->SetPositionAndRotation(bt::ToGlm(pose.getOrigin()), bt::ToGlm(pose.getRotation()));
        b.writeBack = false;
    }
    for (auto& [depth, rb] : _writeOrder) rb->Binding()->version = rb->GetTransform()->Version();
}

// ---------------------------------------------------------------------------------------
// [SECTION] joints

void PhysicsWorld::AddJoint(Joint* joint) {
    assert(!joint->Binding() && "joint registered twice");
    auto& slot = joint->BindingSlot();
    slot = std::make_unique<JointBinding>();
    slot->index = static_cast<int>(_joints.size());
    _joints.push_back(joint);
    ++_unconnectedJoints;
}

void PhysicsWorld::RemoveJoint(Joint* joint) {
    JointBinding* b = joint->Binding();
    if (!b) return;
    Disconnect(joint);
    int index = b->index;
    _joints[index] = _joints.back();
    _joints[index]->Binding()->index = index;
    _joints.pop_back();
    joint->BindingSlot().reset();
}

void PhysicsWorld::ReconnectJoint(Joint* joint) {
    if (joint->Binding()) Disconnect(joint);
}

void PhysicsWorld::Disconnect(Joint* joint) {
    JointBinding& b = *joint->Binding();
    ++_unconnectedJoints;
    if (!b.constraint) return;
    _world->removeConstraint(b.constraint.get());
    b.constraint.reset();
    for (Rigidbody* rb : {b.body, b.connected})
        if (rb && rb->Binding()) rb->Binding()->body->activate(true);
    b.body = b.connected = nullptr;
}

void PhysicsWorld::DisconnectJointsOf(const Rigidbody* rb) {
    for (Joint* j : _joints) {
        JointBinding& b = *j->Binding();
        if (b.constraint && (b.body == rb || b.connected == rb)) Disconnect(j);
    }
}

void PhysicsWorld::ConnectJoints() {
    int waiting = 0;
    for (Joint* j : _joints)
        if (!j->Binding()->constraint && !Connect(j)) ++waiting;
    _unconnectedJoints = waiting;
}

bool PhysicsWorld::Connect(Joint* joint) {
    JointBinding& jb = *joint->Binding();
    Rigidbody* rb = joint->GetComponent<Rigidbody>();
    if (!rb || !rb->Binding()) return false;
    Rigidbody* other = joint->GetConnectedBody();
    if (joint->ConnectedBodyLost() || (other && !other->Binding()) || other == rb) return false;
    RigidbodyBinding& a = *rb->Binding();
    Transform* ta = rb->GetTransform();
    btTransform frameInObject(bt::ToBt(joint->LocalFrameRotation()), bt::ToBt(joint->GetAnchor() * ta->GetLossyScale()));
    if (!jb.haveConnectedFrame) {
        btTransform worldFrame = ObjectPose(ta) * frameInObject;
        jb.connectedFrame = other ? ObjectPose(other->GetTransform()).inverse() * worldFrame : worldFrame;
        jb.haveConnectedFrame = true;
    }
    btRigidBody& bodyB = other ? *other->Binding()->body : btTypedConstraint::getFixedBody();
    btTransform frameB = other ? other->Binding()->comOffset.inverse() * jb.connectedFrame : jb.connectedFrame;
    jb.constraint = joint->MakeConstraint(*a.body, bodyB, a.comOffset.inverse() * frameInObject, frameB);
    _world->addConstraint(jb.constraint.get(), !joint->GetEnableCollision());
    jb.body = rb;
    jb.connected = other;
    a.body->activate(true);
    if (other) other->Binding()->body->activate(true);
    return true;
}

// ---------------------------------------------------------------------------------------
// [SECTION] query helpers

btCollisionWorld* PhysicsWorld::PrepareQuery() {
    assert(IsMainThread() &&
           "Physics queries run on the main thread only: this Bullet build shares one ray-test stack "
           "between threads (no BT_THREADSAFE), so a query from another thread gives wrong answers");
    if (!IsMainThread()) return nullptr;
    SyncTransforms();
    return _world.get();
}

Collider* PhysicsWorld::ResolveCollider(const btCollisionObject* object, int childIndex) {
    auto* proxy = object ? static_cast<const PhysicsProxy*>(object->getUserPointer()) : nullptr;
    if (!proxy) return nullptr;
    if (proxy->kind != PhysicsProxy::Kind::Body) return proxy->collider;
    const RigidbodyBinding* b = proxy->body->Binding();
    if (!b || b->children.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size())) return b->children[childIndex];
    return b->children.front();
}

bool PhysicsWorld::ResolveTriggers(int queryTriggerInteraction) const {
    switch (queryTriggerInteraction) {
        case 1: return false;
        case 2: return true;
        default: return _queriesHitTriggers;
    }
}

bool PhysicsWorld::QueryMayAccept(const PhysicsProxy& proxy, int layerMask, bool hitTriggers) const {
    uint32_t mask = static_cast<uint32_t>(layerMask);
    switch (proxy.kind) {
        case PhysicsProxy::Kind::Body: {
            const RigidbodyBinding* b = proxy.body->Binding();
            if (!b) return false;
            for (const Collider* c : b->children)
                if (LiveLayerBits(c) & mask) return true;
            return false;
        }
        case PhysicsProxy::Kind::Trigger:
            if (!hitTriggers) return false;
            [[fallthrough]];
        default: return (LiveLayerBits(proxy.collider) & static_cast<uint32_t>(mask)) != 0;
    }
}

bool PhysicsWorld::QueryAccepts(const Collider& collider, int layerMask, bool hitTriggers) const {
    const ColliderBinding* b = collider.Binding();
    if (!b) return false;
    if (!hitTriggers && b->proxy.kind == PhysicsProxy::Kind::Trigger) return false;
    return (LiveLayerBits(&collider) & static_cast<uint32_t>(layerMask)) != 0;
}

btTransform PhysicsWorld::ColliderPose(const Collider& collider) {
    const Transform* t = collider.GetTransform();
    return ShapePose(t->GetPosition(), t->GetRotation(), t->GetLossyScale(), collider.ShapeCenter(), collider.IsUpright());
}

btCollisionObject& PhysicsWorld::ScratchSphere(float radius) {
    _scratchShape->setUnscaledRadius(std::max(radius, 1e-4f));
    return *_scratchObject;
}

}  // namespace ef
