#pragma once
// The ids of one object list (scene file, prefab, clone) → the objects and components
// made for them. Small non-negative integer ids, the usual kind, index a plain array,
// which keeps neighbouring ids in neighbouring memory; any other id (strings, large or
// negative numbers) goes to an open-addressing table over two flat arrays. Either way a
// scene of tens of thousands of ids fills and frees the table without a node per id.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ef {

class Object;

class IdTable {
public:
    /// Room for `count` ids; also sets how large an integer id may be and still index
    /// the array (only while the table is empty).
    void Reserve(size_t count);
    /// False (and nothing changes) when `id` is taken already. `id` is a number or a
    /// string; 1 and "1" are different ids, as are 1 and 1.0.
    bool Insert(const nlohmann::json& id, Object* target);
    /// nullptr when no entry has `id`.
    Object* Find(const nlohmann::json& id) const;

private:
    struct Slot {
        uint64_t hash = 0;
        int64_t entry = -1;  ///< index into _entries; -1: empty
    };
    bool DenseIndex(const nlohmann::json& id, size_t& index) const;
    size_t Locate(const std::string& key, uint64_t hash) const;  ///< the key's slot or the empty one it would take
    void Rehash(size_t slotCount);

    size_t _denseLimit = 4096;
    std::vector<Object*> _dense;  ///< by integer id below _denseLimit; grows to the largest seen
    std::vector<Slot> _slots;     ///< a power of two in size, at most half full
    std::vector<std::pair<std::string, Object*>> _entries;
    size_t _count = 0;
};

}  // namespace ef
