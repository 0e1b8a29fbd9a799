#pragma once
// What the game camera asks of the see-through handler that fades walls and furniture
// between the camera and the head: to track the node the camera follows. The handler
// implements it; the camera holds it through a component field set in the scene.

namespace ef {
class Transform;
}

namespace game {

class IVisualObstacleHandler {
public:
    virtual ~IVisualObstacleHandler() = default;
    virtual void SetTarget(ef::Transform* target) = 0;
};

}  // namespace game
