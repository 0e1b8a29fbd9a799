#pragma once
// Named bool, float, int and trigger parameters of an animator. A trigger is a bool
// that a transition consumes when it fires. Setting a parameter that was never declared
// declares it (scene code sets parameters by name before the controller is known).
//
// Each declared parameter keeps a slot for as long as the set is not cleared, so an
// animator resolves the names its transitions test once and reads them by slot.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ef {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

class AnimatorParameters {
public:
    void SetBool(const std::string& name, bool value) { Set(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f); }
    void SetFloat(const std::string& name, float value) { Set(name, AnimatorParameterType::Float, value); }
    void SetInteger(const std::string& name, int value) { Set(name, AnimatorParameterType::Int, float(value)); }
    void SetTrigger(const std::string& name) { Set(name, AnimatorParameterType::Trigger, 1.0f); }
    void ResetTrigger(const std::string& name) { Set(name, AnimatorParameterType::Trigger, 0.0f); }

    bool GetBool(const std::string& name) const { return Value(name) != 0.0f; }
    float GetFloat(const std::string& name) const { return Value(name); }
    int GetInteger(const std::string& name) const { return static_cast<int>(Value(name)); }
    bool GetTrigger(const std::string& name) const { return Value(name) != 0.0f; }
    bool Has(const std::string& name) const { return _slots.count(name) > 0; }
    AnimatorParameterType TypeOf(const std::string& name) const;

    /// Raw numeric value (bools and triggers are 0 or 1); 0 for unknown names.
    float Value(const std::string& name) const;
    void Consume(const std::string& triggerName) { ResetTrigger(triggerName); }
    void Clear();

    /// The parameter's slot, or -1 while it is not declared. Slots hold until Clear,
    /// which bumps Layout.
    int SlotOf(const std::string& name) const;
    std::uint64_t Layout() const { return _layout; }
    /// Parameters declared so far; a name missing before may be found once it grows.
    size_t Declared() const { return _entries.size(); }
    float ValueAt(int slot) const { return _entries[static_cast<size_t>(slot)].value; }
    AnimatorParameterType TypeAt(int slot) const { return _entries[static_cast<size_t>(slot)].type; }
    /// Consume by slot: the trigger goes back to 0.
    void ResetAt(int slot) { _entries[static_cast<size_t>(slot)] = {AnimatorParameterType::Trigger, 0.0f}; }

private:
    struct Entry {
        AnimatorParameterType type;
        float value;
    };
    void Set(const std::string& name, AnimatorParameterType type, float value);
    std::map<std::string, int> _slots;
    std::vector<Entry> _entries;
    std::uint64_t _layout = 0;
};

}  // namespace ef
