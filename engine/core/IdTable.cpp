/*
 * Maps JSON ids to object pointers through two stores, with DenseIndex choosing between them by
 * the id's type and size. Insert and Find must choose alike for the same id, which is why the
 * limit may move only while the table is empty. Other ids are turned into JSON text, hashed and
 * probed linearly through slots that index the entry list. The pointers are not owned.
 */
#include "engine/core/IdTable.h"

#include <algorithm>
#include <functional>

namespace ef {

namespace {
constexpr size_t MinSlots = 16;
/// Integer ids up to this many times the expected count index the array: dense enough
/// that the array costs no more than the ids themselves.
constexpr size_t DenseSpread = 4;
}  // namespace

void IdTable::Reserve(size_t count) {
    // Raises the limit but never lowers it: a count of 5000 gives 20000, while 100 leaves the
    // initial 4096.
    if (_count == 0) _denseLimit = std::max(_denseLimit, count * DenseSpread);
}

bool IdTable::DenseIndex(const nlohmann::json& id, size_t& index) const {
    if (id.is_number_unsigned()) {
        uint64_t v = id.get<uint64_t>();
        if (v >= _denseLimit) return false;
        index = static_cast<size_t>(v);
        return true;
    }
    // The JSON library keeps signed and unsigned integers apart; handling both here gives a signed
    // 5 and an unsigned 5 the same index.
    if (id.is_number_integer()) {
        int64_t v = id.get<int64_t>();
        if (v < 0 || static_cast<uint64_t>(v) >= _denseLimit) return false;
        index = static_cast<size_t>(v);
        return true;
    }
    return false;
}

// The mask works as a modulo only for power-of-two sizes: with 16 slots, hash 35 starts at slot 3.
// The loop ends on a miss only because some slot is empty, which the half-full limit ensures.
size_t IdTable::Locate(const std::string& key, uint64_t hash) const {
    size_t mask = _slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = _slots[i];
        if (s.entry < 0 || (s.hash == hash && _entries[s.entry].first == key)) return i;
    }
}

void IdTable::Rehash(size_t slotCount) {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(slotCount, Slot{});
    size_t mask = slotCount - 1;
    // Keys are already distinct, so a free slot is all that is sought; entry indices stay valid
    // because _entries is untouched.
    for (const Slot& s : old) {
        if (s.entry < 0) continue;
        size_t i = s.hash & mask;
        while (_slots[i].entry >= 0) i = (i + 1) & mask;
        _slots[i] = s;
    }
}

bool IdTable::Insert(const nlohmann::json& id, Object* target) {
    size_t index = 0;
    if (DenseIndex(id, index)) {
        // At least doubling keeps rising ids from resizing the array on each insert.
        if (index >= _dense.size()) _dense.resize(std::max(index + 1, _dense.size() * 2), nullptr);
        if (_dense[index]) return false;
        _dense[index] = target;
        ++_count;
        return true;
    }
    std::string key = id.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Grows before Locate, since a rehash would invalidate the slot index found. With 16 slots the
    // ninth entry (18 > 16) doubles them to 32.
    if ((_entries.size() + 1) * 2 > _slots.size()) Rehash(std::max(MinSlots, _slots.size() * 2));
    uint64_t hash = std::hash<std::string>{}(key);
    size_t i = Locate(key, hash);
    if (_slots[i].entry >= 0) return false;
    _slots[i] = {hash, static_cast<int64_t>(_entries.size())};
    _entries.emplace_back(std::move(key), target);
    ++_count;
    return true;
}

Object* IdTable::Find(const nlohmann::json& id) const {
    size_t index = 0;
    if (DenseIndex(id, index)) return index < _dense.size() ? _dense[index] : nullptr;
    // With no slots the mask in Locate would wrap around and index past the empty array.
    if (_slots.empty()) return nullptr;
    std::string key = id.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    uint64_t hash = std::hash<std::string>{}(key);
    const Slot& s = _slots[Locate(key, hash)];
    return s.entry < 0 ? nullptr : _entries[s.entry].second;
}

}  // namespace ef
