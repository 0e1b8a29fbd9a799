#pragma once
// A collider's Bullet shape with whatever the shape points into (a triangle mesh keeps
// its vertex arrays apart from the shape). Inside the physics module only.
#include <memory>

#include <btBulletCollisionCommon.h>

namespace ef {

struct ColliderShape {
    std::unique_ptr<btCollisionShape> shape;        ///< null: the collider has nothing to collide with
    std::unique_ptr<btStridingMeshInterface> mesh;  ///< kept alive as long as `shape`
};

}  // namespace ef
