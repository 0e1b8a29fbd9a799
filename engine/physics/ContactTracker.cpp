#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <exception>

#include <btBulletCollisionCommon.h>

#include "engine/core/Collision.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyBinding.h"

namespace ef {

namespace {

bool ActsAsTrigger(const Collider* c) {
    const ColliderBinding* b = c->Binding();
    return b && b->proxy.kind == PhysicsProxy::Kind::Trigger;
}

Vector3 VelocityBeforeStep(const Collider* c) {
    Rigidbody* rb = AttachedBodyOf(c->Binding());
    return (rb && rb->Binding()) ? rb->Binding()->velocityBeforeStep : Vec3::Zero;
}

/// The objects that hear about a collider's contacts: its own, and its body's when the
/// body sits higher up.
struct Side {
    Ref<GameObject> own;
    Ref<GameObject> body;
    explicit Side(Collider* c) : own(c->GetGameObject()) {
        Rigidbody* rb = AttachedBodyOf(c->Binding());
        if (rb && rb->GetGameObject() != c->GetGameObject()) body = Ref<GameObject>(rb->GetGameObject());
    }
};

/// Whether some component of `go` overrides a hook of `hookFlag`; the others would only
/// run an empty body.
bool Listens(const GameObject* go, uint32_t hookFlag) { return go && (go->ComponentHooks() & hookFlag); }

bool SideListens(Collider* c, uint32_t hookFlag) {
    if (Listens(c->GetGameObject(), hookFlag)) return true;
    Rigidbody* rb = AttachedBodyOf(c->Binding());
    return rb && rb->GetGameObject() != c->GetGameObject() && Listens(rb->GetGameObject(), hookFlag);
}

uint32_t HookFlagOf(bool trigger, bool stay) {
    if (trigger) return stay ? HookTriggerStay : HookTriggerEnterExit;
    return stay ? HookCollisionStay : HookCollisionEnterExit;
}

/// Calls `hook` on every component of `go` that overrides it, while `other` lives; a
/// throwing hook is logged like any other engine hook.
template <class Hook>
void SendToObject(const Ref<GameObject>& go, const Ref<Collider>& other, uint32_t hookFlag, const char* hookName,
                  Hook&& hook) {
    for (size_t i = 0; go && other && i < go->Components().size(); ++i) {
        Component* c = go->Components()[i].get();
        if (!(c->OverriddenHooks() & hookFlag)) continue;
        if (!Engine::HasCurrent() || !Engine::Current().catchHookExceptions) {
            hook(*c);
            continue;
        }
        try {
            hook(*c);
        } catch (const std::exception& e) {
            Log::Exception(e.what(), std::string(hookName) + " of " + c->GetType().name + " on '" + go->GetName() + "'");
        }
    }
}

template <class Hook>
void SendToSide(const Side& side, const Ref<Collider>& other, uint32_t hookFlag, const char* hookName, Hook&& hook) {
    SendToObject(side.own, other, hookFlag, hookName, hook);
    if (side.body) SendToObject(side.body, other, hookFlag, hookName, hook);
}

}  // namespace

ContactTracker::Key ContactTracker::MakeKey(const Collider* a, const Collider* b) {
    return Key{a->GetInstanceID(), b->GetInstanceID(), (ActsAsTrigger(a) || ActsAsTrigger(b)) ? 1 : 0};
}

void ContactTracker::Update(btDispatcher& dispatcher, float contactOffset) {
    Collect(dispatcher, contactOffset);
    BuildEvents();
    Dispatch();
}

void ContactTracker::Collect(btDispatcher& dispatcher, float contactOffset) {
    _records.clear();
    _points.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        Record* record = nullptr;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > contactOffset) continue;
            Collider* c0 = PhysicsWorld::ResolveCollider(m->getBody0(), p.m_index0);
            Collider* c1 = PhysicsWorld::ResolveCollider(m->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool swap = c0->GetInstanceID() > c1->GetInstanceID();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            if (!record || record->a != a || record->b != b) {
                _records.push_back({MakeKey(a, b), a, b, static_cast<int>(_points.size()), 0});
                record = &_records.back();
            }
            // Bullet's normal points from body 1 toward body 0.
            Vector3 normal = bt::ToGlm(p.m_normalWorldOnB);
            Vector3 position = (bt::ToGlm(p.getPositionWorldOnA()) + bt::ToGlm(p.getPositionWorldOnB())) * 0.5f;
            _points.push_back({position, swap ? -normal : normal, p.getDistance()});
            ++record->pointCount;
        }
    }
    // By key, keeping the manifolds' order within a pair (points were appended in that
    // order): a stable sort without the temporary buffer std::stable_sort allocates.
    std::sort(_records.begin(), _records.end(), [](const Record& x, const Record& y) {
        return x.key < y.key || (x.key == y.key && x.pointBegin < y.pointBegin);
    });
}

void ContactTracker::BuildEvents() {
    _events.clear();
    _next.clear();
    size_t r = 0, t = 0;
    auto groupEnd = [&](size_t from) {
        size_t to = from + 1;
        while (to < _records.size() && _records[to].key == _records[from].key) ++to;
        return to;
    };
    while (r < _records.size() || t < _touching.size()) {
        bool haveRecord = r < _records.size();
        bool haveTouching = t < _touching.size();
        if (haveTouching && (!haveRecord || _touching[t].key < _records[r].key)) {
            _events.push_back({EventType::Exit, _touching[t], 0, 0});
            ++t;
            continue;
        }
        size_t end = groupEnd(r);
        if (haveTouching && _touching[t].key == _records[r].key) {
            _events.push_back({EventType::Stay, _touching[t], static_cast<int>(r), static_cast<int>(end)});
            _next.push_back(_touching[t]);
            ++t;
        } else {
            Pair fresh{_records[r].key, _records[r].a, _records[r].b, false};
            _events.push_back({EventType::Enter, fresh, static_cast<int>(r), static_cast<int>(end)});
            _next.push_back(fresh);
        }
        r = end;
    }
    _touching.swap(_next);
    // Ended pairs go first, so a thing moving from one volume into the next leaves
    // before it arrives; otherwise the order stays. Through a kept scratch list, as
    // std::stable_partition allocates a buffer on every call.
    _scratch.clear();
    for (const Event& e : _events)
        if (e.type == EventType::Exit) _scratch.push_back(e);
    for (const Event& e : _events)
        if (e.type != EventType::Exit) _scratch.push_back(e);
    _events.swap(_scratch);
}

ContactTracker::Pair* ContactTracker::FindTouching(const Key& key) {
    auto it = std::lower_bound(_touching.begin(), _touching.end(), key,
                               [](const Pair& p, const Key& k) { return p.key < k; });
    return (it != _touching.end() && it->key == key) ? &*it : nullptr;
}

void ContactTracker::Dispatch() {
    _dispatching = true;
    for (_cursor = 0; _cursor < _events.size(); ++_cursor) {
        if (_events[_cursor].done) continue;
        _events[_cursor].done = true;
        Event event = _events[_cursor];
        if (event.type != EventType::Exit) {
            Pair* live = FindTouching(event.pair.key);
            if (!live) continue;  // a collider left during this dispatch
            if (event.type == EventType::Stay && !live->delivered) continue;
            live->delivered = true;
        }
        Send(event);
    }
    _dispatching = false;
}

void ContactTracker::Send(const Event& event) {
    ++_sendDepth;
    SendBothSides(event);
    if (--_sendDepth == 0) FlushDeferred();
}

void ContactTracker::FlushDeferred() {
    while (!_deferred.empty()) {
        std::vector<DeferredExit> batch;
        batch.swap(_deferred);
        // A collider destroyed outright meanwhile cannot be handed to the other side.
        for (const DeferredExit& d : batch)
            if (d.a && d.b) Send({EventType::Exit, d.pair, 0, 0});
    }
}

void ContactTracker::SendBothSides(const Event& event) {
    Collider* a = event.pair.a;
    Collider* b = event.pair.b;
    // Most pairs of a busy scene (volumes resting in volumes) have no listener for their
    // stays: skip them before taking any reference.
    const uint32_t flag = HookFlagOf(event.pair.key.trigger != 0, event.type == EventType::Stay);
    if (!SideListens(a, flag) && !SideListens(b, flag)) return;
    Ref<Collider> refA(a), refB(b);
    Side sideA(a), sideB(b);
    if (event.pair.key.trigger) {
        auto hook = [&](const Ref<Collider>& other) {
            return [&, other](Component& c) {
                switch (event.type) {
                    case EventType::Enter: c.OnTriggerEnter(*other); break;
                    case EventType::Stay: c.OnTriggerStay(*other); break;
                    case EventType::Exit: c.OnTriggerExit(*other); break;
                }
            };
        };
        const char* name = event.type == EventType::Enter  ? "OnTriggerEnter"
                           : event.type == EventType::Stay ? "OnTriggerStay"
                                                           : "OnTriggerExit";
        SendToSide(sideA, refB, flag, name, hook(refB));
        SendToSide(sideB, refA, flag, name, hook(refA));
        return;
    }
    // Each side sees the other collider and the normals pointing toward itself.
    auto makeCollision = [&](Collider* self, Collider* other, float normalSign) {
        Collision collision;
        collision.collider = Ref<Collider>(other);
        collision.gameObject = Ref<GameObject>(other->GetGameObject());
        collision.relativeVelocity = VelocityBeforeStep(self) - VelocityBeforeStep(other);
        if (event.type == EventType::Exit) return collision;
        for (int r = event.recordBegin; r < event.recordEnd; ++r)
            for (int i = 0; i < _records[r].pointCount; ++i) {
                const Point& p = _points[_records[r].pointBegin + i];
                collision.contacts.push_back({p.position, p.normal * normalSign, p.separation});
            }
        return collision;
    };
    Collision forA = makeCollision(a, b, 1.0f);
    Collision forB = makeCollision(b, a, -1.0f);
    auto hook = [&](const Collision& collision) {
        return [&](Component& c) {
            switch (event.type) {
                case EventType::Enter: c.OnCollisionEnter(collision); break;
                case EventType::Stay: c.OnCollisionStay(collision); break;
                case EventType::Exit: c.OnCollisionExit(collision); break;
            }
        };
    };
    const char* name = event.type == EventType::Enter  ? "OnCollisionEnter"
                       : event.type == EventType::Stay ? "OnCollisionStay"
                                                       : "OnCollisionExit";
    SendToSide(sideA, refB, flag, name, hook(forA));
    SendToSide(sideB, refA, flag, name, hook(forB));
}

void ContactTracker::ColliderRemoved(Collider* collider) {
    // This call's exits are a slice on top of the kept list: the exits' callbacks may
    // remove colliders in turn and stack their own slices above it.
    const size_t begin = _ending.size();
    for (const Pair& p : _touching)
        if ((p.a == collider || p.b == collider) && p.delivered) _ending.push_back({EventType::Exit, p, 0, 0});
    std::erase_if(_touching, [&](const Pair& p) { return p.a == collider || p.b == collider; });
    // Pairs that ended naturally this step and whose exit is still queued: deliver now,
    // while the collider still exists.
    if (_dispatching)
        for (size_t i = _cursor + 1; i < _events.size(); ++i) {
            Event& e = _events[i];
            if (e.done || (e.pair.a != collider && e.pair.b != collider)) continue;
            e.done = true;
            if (e.type == EventType::Exit) _ending.push_back(e);
        }
    const size_t end = _ending.size();
    for (size_t i = begin; i < end; ++i) {
        const Event e = _ending[i];  // a copy: sending may grow the list
        if (_sendDepth > 0) _deferred.push_back({e.pair, Ref<Collider>(e.pair.a), Ref<Collider>(e.pair.b)});
        else Send(e);
    }
    _ending.resize(begin);
}

void ContactTracker::Clear() {
    _deferred.clear();
    _touching.clear();
    _events.clear();
    _records.clear();
    _points.clear();
}

}  // namespace ef
