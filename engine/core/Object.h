#pragma once
// Base of everything the scene owns: game objects and their components.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace ef {

class GameObject;
class Transform;
class Component;
class TypeInfo;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// Unique for the run, never reused.
    int64_t GetInstanceID() const { return _instanceId; }
    const std::shared_ptr<ObjectControl>& Control() const { return _control; }
    /// True from the Destroy call until the end of the frame, when the object goes.
    bool IsDestroyPending() const { return _destroyPending; }

    /// Deferred to the end of the frame (or `delay` seconds of scaled time later). The
    /// object stays usable until then; every Ref to it reads as empty afterwards.
    static void Destroy(Object* object, float delay = 0.0f);
    template <class T>
    static void Destroy(const Ref<T>& ref, float delay = 0.0f) { Destroy(static_cast<Object*>(ref.Get()), delay); }
    /// Deep copy of a game object tree (or of a component's tree, returning the copy's
    /// component); references inside the tree point at the copies.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays);

protected:
    friend class Engine;
    friend class GameObject;
    void MarkDead();
    bool _destroyPending = false;

private:
    std::string _name;
    int64_t _instanceId;
    std::shared_ptr<ObjectControl> _control;
};

template <class T>
Ref<T>::Ref(T* target) {
    if (target) {
        _control = static_cast<const Object*>(target)->Control();
        _ptr = target;
    }
}

}  // namespace ef
