#pragma once
// Office-like levels for the ray-cast benchmarks, and the same level in Bullet: rooms of
// walls with doorways, desks, chairs, cabinets, pillars and a few boxes knocked askew,
// plus sliding doors as moving boxes. The level grows with the box count at a constant
// density, as real levels do. Guards stand where there is room.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/jobs/Jobs.h"

namespace bench::office {

using namespace ef;

constexpr int RaysPerGuard = 180;
constexpr uint32_t ObstacleMask = 0b111;  // walls, furniture, props; layer 3 (guards) does not block
constexpr int DoorCount = 8;

struct Level {
    std::vector<RaycastBoxDesc> boxes;
    std::vector<RaycastBoxDesc> doors;  // moving
    float size = 0;
};

inline Level MakeOffice(unsigned seed, int boxCount) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u01(0, 1);
    auto in = [&](float a, float b) { return a + (b - a) * u01(rng); };
    Level level;
    constexpr float Room = 6.0f, Wall = 0.15f, WallHeight = 3.0f, Door = 1.0f;
    // About twelve boxes per room, walls included.
    const int side = std::max(2, static_cast<int>(std::ceil(std::sqrt(boxCount / 12.0))));
    level.size = side * Room;
    int id = 0;
    auto add = [&](Vector3 center, Vector3 half, float yawDegrees, int layer) {
        if (static_cast<int>(level.boxes.size()) >= boxCount) return;
        RaycastBoxDesc d;
        d.center = center;
        d.halfExtents = half;
        d.rotation = glm::angleAxis(glm::radians(yawDegrees), Vec3::Up);
        d.layer = layer;
        d.colliderId = id++;
        level.boxes.push_back(d);
    };
    // Walls along the room grid, each side of a room split by a doorway.
    for (int line = 0; line <= side; ++line) {
        for (int cell = 0; cell < side; ++cell) {
            const float a = cell * Room, along = line * Room;
            const float doorAt = in(1.0f, Room - 1.0f - Door);
            const float len1 = doorAt, len2 = Room - doorAt - Door;
            const bool outer = line == 0 || line == side;
            if (outer) {
                add({a + Room / 2, WallHeight / 2, along}, {Room / 2, WallHeight / 2, Wall}, 0, 0);
                add({along, WallHeight / 2, a + Room / 2}, {Wall, WallHeight / 2, Room / 2}, 0, 0);
            } else {
                add({a + len1 / 2, WallHeight / 2, along}, {len1 / 2, WallHeight / 2, Wall}, 0, 0);
                add({a + doorAt + Door + len2 / 2, WallHeight / 2, along}, {len2 / 2, WallHeight / 2, Wall}, 0, 0);
                add({along, WallHeight / 2, a + len1 / 2}, {Wall, WallHeight / 2, len1 / 2}, 0, 0);
                add({along, WallHeight / 2, a + doorAt + Door + len2 / 2}, {Wall, WallHeight / 2, len2 / 2}, 0, 0);
            }
        }
    }
    // Furniture, a piece per room in turn until the count is reached.
    while (static_cast<int>(level.boxes.size()) < boxCount) {
        const int before = static_cast<int>(level.boxes.size());
        for (int room = 0; room < side * side; ++room) {
            const float x0 = (room % side) * Room + 0.6f, z0 = (room / side) * Room + 0.6f;
            const float x = x0 + in(0, Room - 1.2f), z = z0 + in(0, Room - 1.2f);
            const int kind = static_cast<int>(rng() % 10);
            const float yaw = rng() % 3 == 0 ? in(0, 360) : 90.0f * static_cast<float>(rng() % 4);
            if (kind < 3) add({x, 0.375f, z}, {0.8f, 0.375f, 0.4f}, yaw, 1);            // desk
            else if (kind < 5) add({x, 0.45f, z}, {0.25f, 0.45f, 0.25f}, yaw, 2);       // chair
            else if (kind < 7) add({x, 1.0f, z}, {0.5f, 1.0f, 0.25f}, yaw, 1);          // cabinet, above eye level
            else if (kind < 8) add({x, 1.5f, z}, {0.2f, 1.5f, 0.2f}, 0, 0);             // pillar
            else if (kind < 9) add({x, 0.6f, z}, {0.2f, 0.6f, 0.2f}, 0, 2);             // plant
            else {
                // A crate knocked over: no axis upright.
                RaycastBoxDesc d;
                d.center = {x, 0.5f, z};
                d.halfExtents = {0.4f, 0.4f, 0.4f};
                d.rotation = glm::normalize(Quaternion(in(-1, 1), in(-1, 1), in(-1, 1), in(-1, 1)));
                d.layer = 2;
                d.colliderId = id++;
                if (static_cast<int>(level.boxes.size()) < boxCount) level.boxes.push_back(d);
            }
        }
        if (static_cast<int>(level.boxes.size()) == before) break;
    }
    for (int k = 0; k < DoorCount; ++k) {
        RaycastBoxDesc d;
        d.center = {in(0, level.size), 1.1f, in(0, level.size)};
        d.halfExtents = {0.5f, 1.1f, 0.05f};
        d.layer = 0;
        d.colliderId = id++;
        level.doors.push_back(d);
    }
    return level;
}

// Guards stand where there is room, eye at 1.6–1.7 m, each with a fan of 180 rays over
// 90–120° and 8–12 m.
inline std::vector<RaycastCommand> MakeGuardFans(const Level& level, int guards, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u01(0, 1);
    auto in = [&](float a, float b) { return a + (b - a) * u01(rng); };
    std::vector<RaycastCommand> commands;
    commands.reserve(static_cast<size_t>(guards) * RaysPerGuard);
    for (int g = 0; g < guards; ++g) {
        Vector3 eye;
        for (int attempt = 0;; ++attempt) {
            eye = {in(0.3f, level.size - 0.3f), in(1.6f, 1.7f), in(0.3f, level.size - 0.3f)};
            // Not inside anything, with 30 cm to spare.
            const bool blocked = std::any_of(level.boxes.begin(), level.boxes.end(), [&](const RaycastBoxDesc& b) {
                const Vector3 local = glm::inverse(b.rotation) * (eye - b.center);
                return glm::all(glm::lessThan(glm::abs(local), b.halfExtents + Vector3(0.3f)));
            });
            if (!blocked || attempt > 200) break;
        }
        const float yaw = in(0, 360), arc = in(90, 120), range = in(8, 12);
        for (int i = 0; i < RaysPerGuard; ++i) {
            const float angle = glm::radians(yaw - arc / 2 + arc * static_cast<float>(i) / (RaysPerGuard - 1));
            commands.push_back({eye, {std::sin(angle), 0, std::cos(angle)}, range, ObstacleMask, 1});
        }
    }
    return commands;
}

inline btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }

class BulletLevel {
public:
    explicit BulletLevel(const Level& level) {
        _config = std::make_unique<btDefaultCollisionConfiguration>();
        _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
        _broadphase = std::make_unique<btDbvtBroadphase>();
        _world = std::make_unique<btCollisionWorld>(_dispatcher.get(), _broadphase.get(), _config.get());
        for (const RaycastBoxDesc& b : level.boxes) Add(b);
        for (const RaycastBoxDesc& b : level.doors) _doors.push_back(Add(b));
        _world->updateAabbs();
        // A stepped game world has had its tree tidied frame after frame; built once by
        // insertion and never tidied, it would make every ray test slower than in a game.
        _broadphase->optimize();
    }
    ~BulletLevel() {
        // The world must be emptied before it goes.
        for (auto& o : _objects) _world->removeCollisionObject(o.get());
    }
    void PoseDoor(int k, const Vector3& center) {
        _doors[k]->getWorldTransform().setOrigin(ToBullet(center));
        _world->updateSingleAabb(_doors[k]);
    }
    RayHit Cast(const RaycastCommand& c) const {
        const btVector3 from = ToBullet(c.origin), to = ToBullet(c.origin + c.direction * c.distance);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        callback.m_collisionFilterGroup = -1;
        callback.m_collisionFilterMask = static_cast<int>(c.layerMask);
        _world->rayTest(from, to, callback);
        RayHit hit;
        if (callback.hasHit()) {
            hit.point = {callback.m_hitPointWorld.x(), callback.m_hitPointWorld.y(), callback.m_hitPointWorld.z()};
            hit.normal = {callback.m_hitNormalWorld.x(), callback.m_hitNormalWorld.y(), callback.m_hitNormalWorld.z()};
            hit.distance = callback.m_closestHitFraction * c.distance;
            hit.colliderId = callback.m_collisionObject->getUserIndex();
        }
        return hit;
    }

private:
    btCollisionObject* Add(const RaycastBoxDesc& b) {
        _shapes.push_back(std::make_unique<btBoxShape>(ToBullet(b.halfExtents)));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(_shapes.back().get());
        object->setWorldTransform(btTransform(ToBullet(b.rotation), ToBullet(b.center)));
        object->setUserIndex(b.colliderId);
        _world->addCollisionObject(object.get(), 1 << b.layer, -1);
        _objects.push_back(std::move(object));
        return _objects.back().get();
    }

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btCollisionWorld> _world;
    std::vector<std::unique_ptr<btBoxShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
    std::vector<btCollisionObject*> _doors;
};

}  // namespace bench::office
