#pragma once
// What the movement asks of the game camera: follow the head and snap to its limits.
// The game camera implements it; the movement finds it in the scene, so the octopus
// does not depend on the level's camera code.

namespace ef {
class Transform;
}

namespace game {

class IFollowCamera {
public:
    virtual ~IFollowCamera() = default;
    virtual void SetFollow(ef::Transform* target, bool follow) = 0;
    /// Apply the current room's limits at once, without easing.
    virtual void UpdateClampEmmidiete() = 0;
};

}  // namespace game
