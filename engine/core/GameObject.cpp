/*
 * Builds scene objects and keeps their component lists, together with the cached hook mask and the
 * change counters that other systems can poll cheaply. An object makes its Transform first; later
 * components enter through AttachComponent and leave through RemoveComponent, which both keep the
 * mask and the trigger counter current. The engine hears of added components and activation
 * changes only while the object is registered.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace ef {

namespace {
uint64_t g_layerChanges = 0;  // main thread only, like every layer write
uint64_t g_triggerListenerChanges = 0;  // main thread only, like every component change

// Called both when a component joins and when it leaves, so the counter tells that something
// changed, not how many listeners exist.
void NoteIfTriggerListener(const Component* c) {
    if (c->OverriddenHooks() & (HookTriggerEnterExit | HookTriggerStay)) ++g_triggerListenerChanges;
}
}  // namespace

uint64_t GameObject::LayerChangeCount() { return g_layerChanges; }
uint64_t GameObject::TriggerListenerChangeCount() { return g_triggerListenerChanges; }

namespace detail {
const std::vector<Transform*>& ChildrenOf(const Transform* t) { return t->Children(); }
GameObject* ObjectOf(const Transform* t) { return t->GetGameObject(); }
Transform* ParentOf(const Transform* t) { return t->GetParent(); }
}  // namespace detail

GameObject::GameObject(std::string name) {
    SetName(std::move(name));
    auto t = std::make_unique<Transform>();
    _transform = t.get();
    t->_gameObject = this;
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    for (auto& c : _components) c->MarkDead();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(name);
    // Taken before the move below, which leaves `owned` empty.
    GameObject* go = owned.get();
    Engine::Current().Register(go, std::move(owned));
    if (parent) go->_transform->SetParent(parent, false);
    return go;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " of '" + GetName() + "' is outside 0..31");
        return;
    }
    // Writing the same layer again does not count, so it triggers no new search for changed
    // layers.
    if (layer != _layer) ++g_layerChanges;
    _layer = layer;
}

bool GameObject::ActiveInHierarchy() const {
    // Starts at the object itself and climbs to the root; a single inactive ancestor is enough for
    // false, even when this object's own flag is set.
    for (const Transform* t = _transform; t; t = t->GetParent())
        if (!t->GetGameObject()->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (_registered) Engine::Current().OnActivationChanged(this);
}

void GameObject::MarkDontDestroyOnLoad() {
    Transform* root = _transform->Root();
    root->GetGameObject()->_dontDestroyOnLoad = true;
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* type = TypeInfo::Find(typeName);
    // A registered type without a create function is treated like an unknown name.
    if (!type || !type->create) return nullptr;
    return AttachComponent(type->create());
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    _componentHooks |= raw->OverriddenHooks();
    NoteIfTriggerListener(raw);
    // Comes last, so the engine sees a component that already has its owner and is counted in the
    // hook mask.
    if (_registered) Engine::Current().OnComponentAdded(raw);
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it == _components.end()) return;
    // Must come before the erase, which destroys the component that `component` points to.
    NoteIfTriggerListener(component);
    _components.erase(it);
    RecountHooks();
}

// Rebuilt from scratch because a removed component's bits cannot simply be cleared: another
// component may override the same hook.
void GameObject::RecountHooks() {
    _componentHooks = 0;
    for (const auto& c : _components) _componentHooks |= c->OverriddenHooks();
}

}  // namespace ef
