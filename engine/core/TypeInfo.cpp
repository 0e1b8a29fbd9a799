/*
 * Finds component types by name in a process-wide registry, and fields, methods and ancestry from
 * a type's description. The registry stores bare pointers and does not own them, so a registered
 * TypeInfo must stay alive.
 */
#include "engine/core/TypeInfo.h"

#include <unordered_map>

namespace ef {

namespace {
std::unordered_map<std::string, TypeInfo*>& Registry() {
    static std::unordered_map<std::string, TypeInfo*> registry;
    return registry;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    // No walk up the bases is needed: FillTypeInfo has already copied the base's fields into this
    // list.
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const std::function<void(Component&)>* TypeInfo::FindMethod(const std::string& methodName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(methodName);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Compares addresses, not names; a type counts as its own kind.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const TypeInfo* TypeInfo::Find(const std::string& typeName) {
    auto it = Registry().find(typeName);
    return it == Registry().end() ? nullptr : it->second;
}

void TypeInfo::Register(TypeInfo* type) { Registry()[type->name] = type; }

std::vector<const TypeInfo*> TypeInfo::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, t] : Registry()) out.push_back(t);
    return out;
}

}  // namespace ef
