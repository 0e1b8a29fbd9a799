/*
 * Stores each parameter as a typed float in a dense array, with a map from name to slot, so
 * callers can look a name up once and then read by index.
 */
#include "engine/animation/AnimatorParameters.h"

namespace ef {

// Setting a known name overwrites its type as well as its value but keeps its slot.
void AnimatorParameters::Set(const std::string& name, AnimatorParameterType type, float value) {
    auto [it, added] = _slots.try_emplace(name, static_cast<int>(_entries.size()));
    if (added) _entries.push_back({type, value});
    else _entries[static_cast<size_t>(it->second)] = {type, value};
}

int AnimatorParameters::SlotOf(const std::string& name) const {
    auto it = _slots.find(name);
    return it == _slots.end() ? -1 : it->second;
}

float AnimatorParameters::Value(const std::string& name) const {
    const int slot = SlotOf(name);
    return slot < 0 ? 0.0f : ValueAt(slot);
}

AnimatorParameterType AnimatorParameters::TypeOf(const std::string& name) const {
    const int slot = SlotOf(name);
    return slot < 0 ? AnimatorParameterType::Float : TypeAt(slot);
}

void AnimatorParameters::Clear() {
    _slots.clear();
    _entries.clear();
    ++_layout;
}

}  // namespace ef
