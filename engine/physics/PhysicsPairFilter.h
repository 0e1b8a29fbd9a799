#pragma once
// Bullet's broadphase asks this whether two objects whose boxes overlap may become a
// pair (and so get a narrow-phase test and a manifold). The rules are the PhysicsWorld's
// pairing rules; layers come from the proxies' cached layer bits, refreshed (with the
// proxy) whenever an object's layer changes. Inside the physics module.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace ef {

class LayerCollisionMatrix;
struct PhysicsProxy;

class PhysicsPairFilter final : public btOverlapFilterCallback {
public:
    explicit PhysicsPairFilter(const LayerCollisionMatrix& layers) : _layers(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    /// The same decision for two proxies.
    bool MayPair(const PhysicsProxy& a, const PhysicsProxy& b) const;

private:
    const LayerCollisionMatrix& _layers;
};

}  // namespace ef
