#pragma once
// A scene object: a name, a layer (0..31), a tag, an active flag, a Transform and a list
// of components, which it owns.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace ef {

class Component;
class Transform;
class Engine;
class TypeInfo;

namespace detail {
/// A component class declared with its own EF_COMPONENT (not one inheriting its base's).
template <class T>
concept HasOwnTypeInfo = requires { typename T::ReflectedType; } && std::is_same_v<typename T::ReflectedType, T>;
}  // namespace detail

class GameObject final : public Object {
public:
    /// Creates an active object at the scene root, in the current engine's scene.
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    /// A new object owned by the engine (use this, not `new`).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);

    Transform* GetTransform() const { return _transform; }
    int GetLayer() const { return _layer; }
    void SetLayer(int layer);
    /// Bumped whenever any object's layer changes, so a system that mirrors layers
    /// (physics) looks for changed layers only on steps that follow one. Main thread only.
    static uint64_t LayerChangeCount();
    /// Bumped whenever a component with a trigger hook joins or leaves any object, so the
    /// physics, which makes no trigger pair that nobody hears, looks again for who hears
    /// what only on steps that follow one. Main thread only.
    static uint64_t TriggerListenerChangeCount();
    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    /// Survives scene loads (applies to the whole tree of its root).
    bool IsDontDestroyOnLoad() const { return _dontDestroyOnLoad; }
    void MarkDontDestroyOnLoad();
    int SceneHandle() const { return _scene; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// By registered type name; nullptr when there is no such type.
    Component* AddComponent(const std::string& typeName);
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (T* t = As<T>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (T* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    /// The hooks some component of this object overrides (HookFlags, components waiting
    /// for destruction included): a system asks this before walking the components.
    uint32_t ComponentHooks() const { return _componentHooks; }

private:
    /// `c` as a T, or null. A component class with its own type description is matched
    /// by comparing descriptions: across the engine's shared libraries a failing
    /// dynamic_cast compares type names as strings, which made lookups the bulk of some
    /// per-frame passes. Interfaces and classes without their own description still cast.
    template <class T>
    static T* As(Component* c) {
        if constexpr (detail::HasOwnTypeInfo<T>) {
            const TypeInfo& type = c->GetType();
            const bool match = std::is_final_v<T> ? &type == &T::StaticType() : type.IsA(T::StaticType());
            return match ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }

    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class ObjectTree;
    friend class ObjectTreeReader;
    void RemoveComponent(Component* component);
    void RecountHooks();

    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    uint32_t _componentHooks = 0;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _dontDestroyOnLoad = false;
    bool _registered = false;
    int _scene = 0;
    size_t _engineIndex = 0;  ///< slot in the engine's object list
};

}  // namespace ef

namespace ef {

namespace detail {
// Out of line so that the templates below need only a declared Transform.
const std::vector<Transform*>& ChildrenOf(const Transform* t);
GameObject* ObjectOf(const Transform* t);
Transform* ParentOf(const Transform* t);
}  // namespace detail

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : detail::ChildrenOf(_transform))
        if (auto* t = detail::ObjectOf(child)->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : detail::ChildrenOf(_transform)) {
        auto sub = detail::ObjectOf(child)->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = detail::ParentOf(t))
        if (auto* c = detail::ObjectOf(t)->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace ef

// For callers' convenience: GetTransform() is usable with only this header.
#include "engine/core/Transform.h"
