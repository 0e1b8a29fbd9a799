#pragma once
// Walks a SerializableDictionary's entries in their stored order. It works on the
// dictionary's own lists, so it sees changes made while it walks.
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {

template <class K, class V>
class SerializableDictionaryEnumerator {
public:
    SerializableDictionaryEnumerator(std::vector<K>& keys, std::vector<V>& values) : _keys(&keys), _values(&values) {}

    /// Moves to the next entry; false (staying put) once the last entry is current.
    bool MoveNext() {
        if (_position < Count() - 1) {
            ++_position;
            return true;
        }
        return false;
    }

    /// The entry at the current position. Throws std::invalid_argument (no message)
    /// before the first MoveNext or when the position lies outside the lists.
    std::pair<K, V> Current() const {
        if (_position < 0 || _position >= Count()) throw std::invalid_argument("");
        return {(*_keys)[_position], (*_values)[_position]};
    }

    void Reset() { _position = -1; }

private:
    int Count() const { return static_cast<int>(std::min(_keys->size(), _values->size())); }

    std::vector<K>* _keys;
    std::vector<V>* _values;
    int _position = -1;
};

}  // namespace game
