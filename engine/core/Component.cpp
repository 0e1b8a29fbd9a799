/*
 * Implements the component base: its type description, its enabled state and calls by method name.
 * Changes of the enabled flag are passed to the Engine, which runs the hooks that follow from
 * them.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/Engine.h"

namespace ef {

const TypeInfo& Component::StaticType() {
    // Built on first use, so other static initialisers may ask for it in any order.
    static TypeInfo* info = [] {
        auto* t = new TypeInfo();
        t->name = "Component";
        TypeBuilder<Component> builder(*t);
        Reflect(builder);
        TypeInfo::Register(t);
        return t;
    }();
    return *info;
}
static const TypeInfo& ef_registered_Component = Component::StaticType();

void Component::Reflect(TypeBuilder<Component>&) {}

Component::Component() = default;
Component::~Component() = default;

Transform* Component::GetTransform() const { return _gameObject ? _gameObject->GetTransform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without an object or an engine only the flag changes, and no hook runs.
    if (_gameObject && Engine::HasCurrent()) Engine::Current().OnEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->ActiveInHierarchy(); }

bool Component::CompareTag(const std::string& tag) const { return _gameObject && _gameObject->CompareTag(tag); }

uint32_t Component::OverriddenHooks() const {
    const TypeInfo& type = GetType();
    // A class without its own description inherits GetType from a base, so the C++ types differ
    // and every hook bit is reported.
    return (type.cppType && *type.cppType == typeid(*this)) ? type.hooks : ~0u;
}

bool Component::CallMethod(const std::string& name) {
    auto* method = GetType().FindMethod(name);
    if (!method) return false;
    (*method)(*this);
    return true;
}

}  // namespace ef
