#pragma once
// An obstacle collider as the bot's floor plan sees it: an oriented box in world space,
// read from the collider's own shape and its node's transform, never through a physics
// query. (A query brings the physics world's transforms up to date at a moment the game
// would not, and a bot that only watches must leave the simulation exactly as it is, or
// its recorded touches would not replay to the same game.)
#include <vector>

#include "engine/math/Types.h"

namespace ef {
class Collider;
}

namespace game {

struct ObstacleBox {
    ef::Vector3 centre{0};
    ef::Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  ///< unit, world space
    ef::Vector3 half{0};                                       ///< metres along each axis

    /// Distance from `p` to the box (0 inside).
    float Distance(ef::Vector3 p) const;
    /// The box's extent on the floor plane, (min x, min z) and (max x, max z).
    void FloorExtent(ef::Vector2& min, ef::Vector2& max) const;

    /// The box of a box, sphere or capsule collider (a sphere or capsule by the box round
    /// it); false for other shapes.
    static bool Of(const ef::Collider& collider, ObstacleBox& out);
    /// Every enabled, solid collider of the scene on a layer of `layerMask`.
    static std::vector<ObstacleBox> InScene(int layerMask);
};

}  // namespace game
