#pragma once
// The ids of one object list (scene file, prefab, clone) → the objects and components
// made for them. An open-addressing table over two flat arrays: a scene of tens of
// thousands of ids fills and frees it without a node per id, so loading stays linear
// in practice, not only on paper.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ef {

class Object;

class IdTable {
public:
    void Reserve(size_t count);
    /// False (and nothing changes) when `key` is taken already.
    bool Insert(const std::string& key, Object* target);
    /// nullptr when no entry has `key`.
    Object* Find(const std::string& key) const;
    size_t Size() const { return _entries.size(); }

private:
    struct Slot {
        uint64_t hash = 0;
        int64_t entry = -1;  ///< index into _entries; -1: empty
    };
    size_t Locate(const std::string& key, uint64_t hash) const;  ///< the key's slot or the empty one it would take
    void Rehash(size_t slotCount);

    std::vector<Slot> _slots;  ///< a power of two in size, at most half full
    std::vector<std::pair<std::string, Object*>> _entries;
};

}  // namespace ef
