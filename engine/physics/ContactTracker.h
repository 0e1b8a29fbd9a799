#pragma once
// Turns Bullet's contact manifolds into the engine's contact and trigger callbacks.
//
// Bullet knows only which shapes touch now. After each step the tracker reads the
// manifolds into collider pairs (points closer than the contact offset), compares them
// with the pairs of the previous step and dispatches, on the main thread, in this order:
//   1. pairs that ended: OnCollisionExit (no contact points) / OnTriggerExit;
//   2. pairs touching now, by key (lower instance id, higher instance id, kind):
//      OnCollisionEnter / OnTriggerEnter for new pairs, ...Stay for continuing ones.
// Within a pair the lower-id collider's side is called first. A side's callbacks go to
// every component of the collider's object and, when the collider sits below its
// rigid body's object, to every component of that object too. A pair with a trigger in
// it is a trigger pair; both sides get OnTrigger... with the other collider.
//
// Enter and exit come in exact pairs: a collider that leaves the world (disabled,
// deactivated, destroyed) ends its pairs at once, exits on both sides, even in the
// middle of a dispatch (after the callback in progress has reached both sides); a pair
// whose collider left before its enter was delivered gets neither.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"

class btDispatcher;

namespace ef {

class Collider;

class ContactTracker {
public:
    /// After a Bullet step: derive and dispatch this step's events.
    void Update(btDispatcher& dispatcher, float contactOffset);
    /// The collider leaves the world: its pairs end now, with their exits.
    void ColliderRemoved(Collider* collider);
    /// Calls fn(otherCollider) for every collider touching `collider` now.
    template <class F>
    void ForEachPartner(const Collider* collider, F&& fn) const {
        for (const Pair& p : _touching) {
            if (p.a == collider) fn(p.b);
            else if (p.b == collider) fn(p.a);
        }
    }
    /// Forgets every pair without callbacks (the world is going away).
    void Clear();
    size_t TouchingCount() const { return _touching.size(); }

private:
    struct Key {
        int64_t lo = 0, hi = 0;
        int trigger = 0;
        auto operator<=>(const Key&) const = default;
    };
    /// A pair of touching colliders; `a` has the lower instance id. The pointers stay
    /// valid because every collider that leaves the world passes ColliderRemoved.
    struct Pair {
        Key key;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool delivered = false;  ///< its enter was dispatched
    };
    /// This step's points of one pair from one manifold.
    struct Record {
        Key key;
        Collider* a = nullptr;
        Collider* b = nullptr;
        int pointBegin = 0, pointCount = 0;
    };
    struct Point {
        Vector3 position;
        Vector3 normal;  ///< from b toward a
        float separation;
    };
    enum class EventType { Exit, Enter, Stay };
    struct Event {
        EventType type;
        Pair pair;
        int recordBegin = 0, recordEnd = 0;  ///< this step's records of the pair
        bool done = false;
    };

    /// An exit that waits for the send in progress to finish, so that both sides of a
    /// pair hear its enter before its exit.
    struct DeferredExit {
        Pair pair;
        Ref<Collider> a, b;
    };

    void Collect(btDispatcher& dispatcher, float contactOffset);
    void FlushDeferred();
    void BuildEvents();
    void Dispatch();
    void Send(const Event& event);
    void SendBothSides(const Event& event);
    Pair* FindTouching(const Key& key);
    static Key MakeKey(const Collider* a, const Collider* b);

    std::vector<Pair> _touching;  ///< sorted by key
    std::vector<Pair> _next;      ///< scratch for the merge
    std::vector<Record> _records; ///< sorted by key
    std::vector<Point> _points;
    std::vector<Event> _events;
    std::vector<Event> _scratch;  ///< BuildEvents' reordering, kept for its capacity
    std::vector<Event> _ending;   ///< ColliderRemoved's exits, one slice per call in progress
    std::vector<DeferredExit> _deferred;
    size_t _cursor = 0;
    bool _dispatching = false;
    int _sendDepth = 0;
};

}  // namespace ef
