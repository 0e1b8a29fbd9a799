#pragma once
// A module that takes part in the frame (physics, animation, tweens, rendering, input).
// Systems are called in the order of their `Order()` within each phase.

namespace ef {

class Engine;
class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }
    /// The simulation of one physics step, after the FixedUpdate hooks; contact and
    /// trigger callbacks are dispatched here.
    virtual void PhysicsStep(float stepSeconds) {}
    /// Before the Update hooks: gather input.
    virtual void Input() {}
    /// After the Update hooks and routines, before animation (tweens).
    virtual void AfterUpdate() {}
    /// Animation, before the LateUpdate hooks.
    virtual void Animate() {}
    /// After the LateUpdate hooks (batched jobs such as the vision cones end here too).
    virtual void AfterLateUpdate() {}
    /// Draw the frame.
    virtual void Render() {}
    /// Every frame's last step, after the destruction of this frame's objects.
    virtual void EndFrame() {}
    /// The scene is about to be replaced (before its objects are destroyed).
    virtual void SceneUnloading() {}
};

}  // namespace ef
