#pragma once
// A pooled object's side of the pool contract, implemented by a component on the pool's
// template (projectiles, effects, money labels).
namespace game {

class IPool;

class IPoolElement {
public:
    virtual ~IPoolElement() = default;
    /// Deactivate (and stop routines, re-parent under the TrashCollector node as the
    /// element needs), then hand itself back with the pool's AddElement.
    virtual void BackToPool() = 0;
    /// Get ready for a new use; called by GetElement as the element leaves the pool.
    virtual void Rebind() = 0;
    /// Remember the owning pool; called once when the pool makes the element.
    virtual void SetPool(IPool* pool) = 0;
};

}  // namespace game
