#pragma once
// Components: the game's behaviour lives in them. The engine calls the hooks below at
// fixed moments; every hook is empty here. The frame order is written in Engine.h.
#include <string>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace ef {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component();
    ~Component() override;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }
    static void Reflect(TypeBuilder<Component>& t);

    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;

    /// A disabled component gets no per-frame hooks; its routines stop.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;

    // --- Hooks, in the order the engine calls them over an object's life ---
    /// At creation, once, when the object is first active (at once for new objects).
    virtual void Awake() {}
    /// Each time the component becomes enabled and its object active.
    virtual void OnEnable() {}
    /// Before the first Update (and before the first FixedUpdate) after Awake.
    virtual void Start() {}
    /// Every physics step, before the simulation.
    virtual void FixedUpdate() {}
    /// Every frame after input.
    virtual void Update() {}
    /// Every frame after all Updates, routines and animation.
    virtual void LateUpdate() {}
    /// Each time the component stops being enabled-and-active (and before OnDestroy).
    virtual void OnDisable() {}
    /// Once, when the object is destroyed, if Awake ran.
    virtual void OnDestroy() {}
    /// The application is closing (before the scene's OnDestroy calls).
    virtual void OnApplicationQuit() {}
    /// The app went to the background (true) or came back to the foreground (false);
    /// the platform layer reports it between frames (Engine::ApplicationPause).
    virtual void OnApplicationPause(bool paused) {}

    // --- Physics callbacks, dispatched during the physics step ---
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // --- Rendering callbacks: a renderer of this object entered or left a camera's view ---
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    /// The hooks this component's class overrides (HookFlags); all of them for a class
    /// without a type description of its own, whose overrides cannot be told.
    uint32_t OverriddenHooks() const;

    /// Calls a reflected operation by name; false when the type has none of that name.
    bool CallMethod(const std::string& name);

protected:
    friend class GameObject;
    friend class Engine;
    friend class ObjectTree;
    friend class ObjectTreeReader;
    bool _enabled = true;

private:
    // Small fields first, next to _enabled, so that they fill its padding: the frame loop
    // reads _started of every component, and a component's own fields then start early
    // enough to share that cache line.
    bool _awoken = false;
    bool _started = false;
    bool _enabledAndActive = false;  ///< OnEnable has run without OnDisable since
    int _startSlot = -1;             ///< position in the engine's list of components awaiting Start
    GameObject* _gameObject = nullptr;
    int _slots[3] = {-1, -1, -1};    ///< positions in the engine's Update/FixedUpdate/LateUpdate lists
};

}  // namespace ef

// Component::GetComponent and the lookups need the full GameObject.
#include "engine/core/GameObject.h"
