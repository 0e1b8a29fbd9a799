#pragma once
// Reads a parsed save into a progress record, keeping whatever is sound.
//
// A save is the player's only copy of their progress, and it may have been edited by
// hand or written by a build with another idea of a member. So one bad member does not
// cost the rest: a member of the wrong type or out of range takes its default (the
// value a first run starts with), a map keeps every entry whose key and value both
// read and pair up, and a record without money gets a Money entry of 0. Each member so
// repaired yields one line saying what was wrong and what it became.
//
// What cannot be repaired is refused with ef::DataError: a file that is not an object
// of members, and one whose format is older than this game's (it is replaced whole).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/SerializableDictionary.h"

namespace game {

class ProgressObserver;

class ProgressReader {
public:
    struct Result {
        std::shared_ptr<ProgressObserver> record;
        /// One line per repaired member, naming it: "field 'LastSelectedSkin': ...".
        std::vector<std::string> repairs;
    };

    static Result Read(const nlohmann::json& save);

private:
    explicit ProgressReader(const nlohmann::json& save) : _save(save) {}

    /// Reads member `name` into `out`; when it does not read, `out` = `fallback`.
    template <class V>
    void Scalar(const char* name, V& out, const V& fallback);
    /// Reads member `name` into `out`, keeping the entries that read and pair up.
    template <class K, class V>
    void Dictionary(const char* name, SerializableDictionary<K, V>& out);
    /// Member `list` of the map `map` (absent: empty); an element that does not read
    /// is an empty slot, so that the pairs after it still pair by index.
    template <class E>
    std::vector<std::optional<E>> List(const nlohmann::json& map, const std::string& path, const char* list,
                                       std::vector<std::string>& faults);

    /// Notes a repair of `member`; `text` starts with the field it names, or gets the
    /// member's name put in front. Repairs of one member make one line.
    void Repair(const std::string& member, const std::string& text);

    const nlohmann::json& _save;
    std::vector<std::string> _repairs;
    std::string _lastRepaired;
};

}  // namespace game
