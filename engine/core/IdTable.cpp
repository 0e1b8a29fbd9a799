#include "engine/core/IdTable.h"

#include <algorithm>
#include <functional>

namespace ef {

namespace {
constexpr size_t MinSlots = 16;
}

void IdTable::Reserve(size_t count) {
    _entries.reserve(count);
    size_t slots = MinSlots;
    while (slots < count * 2) slots *= 2;
    if (slots > _slots.size()) Rehash(slots);
}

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
    for (const Slot& s : old) {
        if (s.entry < 0) continue;
        size_t i = s.hash & mask;
        while (_slots[i].entry >= 0) i = (i + 1) & mask;
        _slots[i] = s;
    }
}

bool IdTable::Insert(const std::string& key, Object* target) {
    if ((_entries.size() + 1) * 2 > _slots.size()) Rehash(std::max(MinSlots, _slots.size() * 2));
    uint64_t hash = std::hash<std::string>{}(key);
    size_t i = Locate(key, hash);
    if (_slots[i].entry >= 0) return false;
    _slots[i] = {hash, static_cast<int64_t>(_entries.size())};
    _entries.emplace_back(key, target);
    return true;
}

Object* IdTable::Find(const std::string& key) const {
    if (_slots.empty()) return nullptr;
    uint64_t hash = std::hash<std::string>{}(key);
    const Slot& s = _slots[Locate(key, hash)];
    return s.entry < 0 ? nullptr : _entries[s.entry].second;
}

}  // namespace ef
