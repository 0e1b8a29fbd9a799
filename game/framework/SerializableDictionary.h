#pragma once
// A map that survives serialisation: its keys and values are two parallel lists, so a
// save file or a settings file holds it as {"_keys":[...],"_values":[...]} (keys first,
// enumerations as integers).
//
// Entries keep their insertion order and lookups are linear: the game's maps hold a
// handful of entries, and the order is part of the data (the shop lists skins in the
// catalogue's order). Keys are unique only through Add; a hand-edited file may repeat a
// key, and lookups then find the first one.
//
// Errors: Add with a present key throws std::invalid_argument ("Parameters alredy
// contains value with key <key>"); lookups, RemoveAtKey, First and AtIndex outside the
// map throw std::out_of_range. The map is unchanged after any of them.
#include <algorithm>
#include <concepts>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "game/framework/SerializableDictionaryEnumerator.h"

namespace game {

namespace detail {
// The text of a key in error messages: a `ToString(key)` found next to the key's type
// (enumerations with names provide one), else the key itself or its number.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (requires { { ToString(key) } -> std::convertible_to<std::string>; }) {
        return std::string(ToString(key));
    } else if constexpr (std::is_convertible_v<const K&, std::string>) {
        return std::string(key);
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<long long>(key));
    } else if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else {
        return "?";
    }
}
}  // namespace detail

template <class K, class V>
class SerializableDictionary {
public:
    using KeyValuePair = std::pair<K, V>;
    /// std::vector<bool> hands out proxies, so element access goes through these.
    using ValueReference = typename std::vector<V>::reference;
    using ValueConstReference = typename std::vector<V>::const_reference;

    SerializableDictionary() = default;

    /// The lists themselves: changing them changes the map.
    std::vector<K>& Keys() { return _keys; }
    const std::vector<K>& Keys() const { return _keys; }
    std::vector<V>& Values() { return _values; }
    const std::vector<V>& Values() const { return _values; }

    int Count() const { return static_cast<int>(_keys.size()); }

    /// The value of the first equal key; throws std::out_of_range when there is none.
    /// Assigning through it replaces that value; it never adds a key (use Add).
    ValueReference operator[](const K& key) { return _values.at(IndexOrThrow(key)); }
    ValueConstReference operator[](const K& key) const { return _values.at(IndexOrThrow(key)); }

    void RemoveAtKey(const K& key) {
        size_t index = IndexOrThrow(key);
        if (index >= _values.size()) throw std::out_of_range(Missing(key));
        _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
        _values.erase(_values.begin() + static_cast<std::ptrdiff_t>(index));
    }

    bool ContainsKey(const K& key) const { return IndexOf(key) >= 0; }

    KeyValuePair First() const { return AtIndex(0); }

    KeyValuePair AtIndex(int i) const {
        if (i < 0 || static_cast<size_t>(i) >= std::min(_keys.size(), _values.size()))
            throw std::out_of_range("SerializableDictionary: index " + std::to_string(i) + " outside 0.." +
                                    std::to_string(Count() - 1));
        return {_keys[i], _values[i]};
    }

    /// Appends the entry; a key that is already present is refused with
    /// std::invalid_argument and the map stays as it was.
    void Add(const K& key, const V& value) {
        if (ContainsKey(key))
            throw std::invalid_argument("Parameters alredy contains value with key " + detail::KeyText(key));
        _keys.push_back(key);
        _values.push_back(value);
    }

    SerializableDictionaryEnumerator<K, V> GetEnumerator() { return {_keys, _values}; }

    /// Index of the first equal key, or -1.
    int IndexOf(const K& key) const {
        for (size_t i = 0; i < _keys.size(); ++i)
            if (_keys[i] == key) return static_cast<int>(i);
        return -1;
    }

    bool operator==(const SerializableDictionary&) const = default;

private:
    size_t IndexOrThrow(const K& key) const {
        int index = IndexOf(key);
        if (index < 0) throw std::out_of_range(Missing(key));
        return static_cast<size_t>(index);
    }
    static std::string Missing(const K& key) { return "SerializableDictionary: no key " + detail::KeyText(key); }

    std::vector<K> _keys;
    std::vector<V> _values;
};

}  // namespace game

namespace ef {

/// {"_keys":[...],"_values":[...]}. Reading is all or nothing, and refuses lists of
/// unequal length: every lookup relies on entry i being (_keys[i], _values[i]). A
/// member that is absent reads as an empty list; other members are ignored.
template <class K, class V>
struct FieldCodec<game::SerializableDictionary<K, V>> {
    using Map = game::SerializableDictionary<K, V>;

    static void Read(Map& map, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_object()) ctx.Fail("an object {\"_keys\":[...],\"_values\":[...]}", j);
        std::vector<K> keys;
        std::vector<V> values;
        ReadList(keys, j, "_keys", ctx);
        ReadList(values, j, "_values", ctx);
        if (keys.size() != values.size())
            ctx.Fail("as many _values as _keys (" + std::to_string(keys.size()) + ")", j.value("_values", nlohmann::json::array()));
        map.Keys() = std::move(keys);
        map.Values() = std::move(values);
    }

    static nlohmann::json Write(const Map& map, WriteContext& ctx) {
        nlohmann::json out = nlohmann::json::object();
        out["_keys"] = WriteList(map.Keys(), ctx);
        out["_values"] = WriteList(map.Values(), ctx);
        return out;
    }

private:
    // Element by element rather than through the list codec, so that bool values
    // (std::vector<bool> has no bool& to hand out) work like any other.
    template <class E>
    static void ReadList(std::vector<E>& out, const nlohmann::json& j, const char* name, ReadContext& ctx) {
        auto it = j.find(name);
        if (it == j.end()) return;
        ReadContext::FieldScope scope(ctx, std::string(".") + name);
        if (!it->is_array()) ctx.Fail("a list", *it);
        if constexpr (std::is_same_v<E, bool>) {
            out.reserve(it->size());
            for (size_t i = 0; i < it->size(); ++i) {
                ReadContext::FieldScope element(ctx, "[" + std::to_string(i) + "]");
                bool value{};
                FieldCodec<bool>::Read(value, (*it)[i], ctx);
                out.push_back(value);
            }
        } else {
            // In place: references inside an element are filled in after the whole file is
            // read, through the element's address, so it must be the one the map keeps
            // (moving the list into the map keeps its elements where they are).
            out.resize(it->size());
            for (size_t i = 0; i < it->size(); ++i) {
                ReadContext::FieldScope element(ctx, "[" + std::to_string(i) + "]");
                FieldCodec<E>::Read(out[i], (*it)[i], ctx);
            }
        }
    }

    template <class E>
    static nlohmann::json WriteList(const std::vector<E>& list, WriteContext& ctx) {
        nlohmann::json arr = nlohmann::json::array();
        for (size_t i = 0; i < list.size(); ++i) {
            E value = list[i];
            arr.push_back(FieldCodec<E>::Write(value, ctx));
        }
        return arr;
    }
};

}  // namespace ef
