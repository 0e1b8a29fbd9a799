#pragma once
// Component lookup for the interface's per-frame passes. GameObject::GetComponent
// casts dynamically, and across the engine's shared libraries a failed cast compares
// type names as strings: with a few components per node that was half the cost of a
// layout pass. The engine's own type descriptions are unique objects, so a pointer
// comparison (final classes) or a walk up the base chain does the same job.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace ef {

/// The first component of `go` that is a T and is not being destroyed, or null.
template <class T>
T* FindComponent(const GameObject* go) {
    const TypeInfo& wanted = T::StaticType();
    for (const auto& c : go->Components()) {
        Component* comp = c.get();
        const TypeInfo& type = comp->GetType();
        bool match = std::is_final_v<T> ? &type == &wanted : type.IsA(wanted);
        if (match && !comp->IsDestroyPending()) return static_cast<T*>(comp);
    }
    return nullptr;
}

}  // namespace ef
