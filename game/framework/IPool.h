#pragma once
// A pool of ready, inactive copies of one template object. Users go through this
// interface only.
namespace ef {
class GameObject;
}

namespace game {

class IPoolElement;

class IPool {
public:
    virtual ~IPool() = default;
    /// The template scene object; it must carry a component implementing IPoolElement.
    virtual void SetPoolElement(ef::GameObject* element) = 0;
    /// Takes an element out (making one if none is free) after calling its Rebind().
    virtual IPoolElement* GetElement() = 0;
    /// Puts an element back; fails if it is already free in this pool.
    virtual void AddElement(IPoolElement* element) = 0;
};

}  // namespace game
