#pragma once

namespace ef {

/// Where a CharacterController::Move touched something (bit flags).
enum CollisionFlags : int {
    CollisionFlagsNone = 0,
    CollidedSides = 1 << 0,  ///< the capsule's side (between its two hemisphere centres)
    CollidedAbove = 1 << 1,  ///< its top hemisphere
    CollidedBelow = 1 << 2,  ///< its bottom hemisphere: standing on something
};

inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }

}  // namespace ef
