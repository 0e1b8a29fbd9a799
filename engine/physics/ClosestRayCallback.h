#pragma once
// Bullet ray callback keeping the nearest hit the filter accepts. Inside the physics
// module.
#include <btBulletCollisionCommon.h>

#include "engine/physics/QueryFilter.h"

namespace ef {

struct ClosestRayCallback final : btCollisionWorld::ClosestRayResultCallback {
    QueryFilter filter;
    Collider* collider = nullptr;

    ClosestRayCallback(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestRayResultCallback(from, to), filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayVisit(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // A compound body reports the child it hit as the "triangle" index.
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = filter.Accept(result.m_collisionObject, child);
        if (!c) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

}  // namespace ef
