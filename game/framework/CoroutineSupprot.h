#pragma once
// A shared host for routines that do not belong to one component's life, one routine per
// key, a new start for a key replacing its earlier routine:
//
//   CoroutineSupprot::StartSupportCoroutine(this, StreakTimer());   // keyed by an object
//   CoroutineSupprot::StartSupportCoroutine("_scrollRect_AlgnBack", Align());  // by a name
//
// The routines run on a service object named "Coroutine Supprot" that the service makes
// when first needed. It belongs to the current scene: when the scene is replaced the
// service object, its routines and its map go with it, and the next call makes a fresh
// one. Until then the routines keep running even if their key object is destroyed.
#include <map>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace game {

class CoroutineSupprot : public ef::Behaviour {
    EF_COMPONENT(CoroutineSupprot, ef::Behaviour)
public:
    /// An object (compared by its most-derived address) or a name (compared by text).
    class Key {
    public:
        template <class T>
        Key(const T* object) {
            if constexpr (std::is_polymorphic_v<T>) _value = object ? dynamic_cast<const void*>(object) : nullptr;
            else _value = static_cast<const void*>(object);
        }
        Key(std::string name) : _value(std::move(name)) {}
        Key(const char* name) : _value(std::string(name)) {}
        bool operator<(const Key& other) const { return _value < other._value; }
        bool operator==(const Key& other) const { return _value == other._value; }

    private:
        std::variant<const void*, std::string> _value;
    };

    /// Runs `cor` on the service object for `ob`, first stopping the routine last started
    /// for `ob`. The routine runs at once up to its first wait.
    static void StartSupportCoroutine(const Key& ob, ef::Routine cor);
    /// Stops the routine of `ob`, if any, and forgets the key.
    static void StopSupprotCoroutine(const Key& ob);
    /// Makes the service object if there is none (never made, or gone with a scene).
    static void CheckInstance();
    /// The service of the current scene, or null before the first call.
    static CoroutineSupprot* Instance();

    /// Key → handle of the routine last started for it. Entries stay after their
    /// routine completes; a later start for the key replaces them.
    const std::map<Key, ef::RoutineHandle>& ObjectsForHelp() const { return _objectsForHelp; }

private:
    std::map<Key, ef::RoutineHandle> _objectsForHelp;
};

}  // namespace game
