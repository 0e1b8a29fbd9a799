/*
 * Builds a ProgressObserver from a parsed save one member at a time, and gathers a line of text
 * for whatever had to be changed. Read drives the work: Scalar decodes the plain members,
 * Dictionary the two maps, and List turns each half of a map into slots that may be empty. A value
 * that does not decode throws ef::DataError, which is caught close to that value and passed on as
 * text to Repair, so the members after it are still read.
 */
#include "game/game_controller/ProgressReader.h"

#include <algorithm>
#include <optional>

#include "engine/core/DataError.h"
#include "engine/core/FieldCodec.h"
#include "game/game_controller/ProgressObserver.h"

namespace game {

namespace {

/// Elements of one list described by name before the rest are only counted: a hostile
/// file of a million bad elements must not make a megabyte of log.
constexpr size_t FaultsNamedPerList = 3;

// The bool case is split off at compile time so that a flag shows as a word and KeyText is not
// instantiated for it.
template <class V>
std::string ValueText(const V& value) {
    if constexpr (std::is_same_v<V, bool>) return value ? "true" : "false";
    else return detail::KeyText(value);
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    // The separator depends on whether anything has been written yet: "a" and "b" give "a; b", and
    // an empty list gives an empty string.
    for (const auto& part : parts) out += (out.empty() ? "" : "; ") + part;
    return out;
}

}  // namespace

ProgressReader::Result ProgressReader::Read(const nlohmann::json& save) {
    if (!save.is_object())
        throw ef::DataError(std::string("expected a JSON object of progress members, got ") + save.type_name());
    ProgressReader reader(save);
    auto record = std::make_shared<ProgressObserver>();
    // This second record serves only as the source of the fallback values; it is not returned.
    const auto fresh = ProgressObserver::MakeFresh(0);
    reader.Scalar("PastMoneyCount", record->PastMoneyCount, fresh->PastMoneyCount);
    reader.Scalar("LastLevel", record->LastLevel, fresh->LastLevel);
    reader.Scalar("Vibrate", record->Vibrate, fresh->Vibrate);
    reader.Scalar("Sound", record->Sound, fresh->Sound);
    reader.Scalar("MaxLenthTutorialCompleted", record->MaxLenthTutorialCompleted, fresh->MaxLenthTutorialCompleted);
    reader.Scalar("LastSelectedSkin", record->LastSelectedSkin, fresh->LastSelectedSkin);
    reader.Dictionary("SkinData", record->SkinData);
    reader.Dictionary("_currencies", record->_currencies);
    // A wrong version reads as 0 and so as an older format: the caller replaces the file.
    reader.Scalar("_currentVersion", record->_currentVersion, 0.0f);
    // A record without money would fail every wallet and shop lookup.
    if (!record->_currencies.ContainsKey(CurrencyType::Money)) {
        record->_currencies.Add(CurrencyType::Money, 0);
        reader.Repair("_currencies", "no Money entry, so the money count starts at 0");
    }
    return {std::move(record), std::move(reader._repairs)};
}

void ProgressReader::Repair(const std::string& member, const std::string& text) {
    // Repairs merge only when they follow each other. A _currencies that is not an object and so
    // lacks Money gives one line with both texts, as long as no other member was repaired in
    // between.
    if (!_repairs.empty() && _lastRepaired == member) {
        _repairs.back() += "; " + text;
        return;
    }
    _lastRepaired = member;
    // rfind from position 0 tests only the start of the text, so a message that already names its
    // field does not get a second prefix.
    _repairs.push_back(text.rfind("field '", 0) == 0 ? text : "field '" + member + "': " + text);
}

template <class V>
void ProgressReader::Scalar(const char* name, V& out, const V& fallback) {
    auto it = _save.find(name);
    // An absent member keeps the value the record was constructed with and notes no repair; the
    // fallback is for a value that is present but does not read.
    if (it == _save.end()) return;
    ef::ReadContext ctx;
    ef::ReadContext::FieldScope scope(ctx, name);
    try {
        // Decoding works on a copy that is assigned only after the codec returns, so a throw
        // midway cannot leave a partly read value in out.
        V value = out;
        ef::FieldCodec<V>::Read(value, *it, ctx);
        out = value;
    } catch (const ef::DataError& e) {
        out = fallback;
        Repair(name, std::string(e.what()) + "; it takes its default " + ValueText(fallback));
    }
}

template <class K, class V>
void ProgressReader::Dictionary(const char* name, SerializableDictionary<K, V>& out) {
    auto it = _save.find(name);
    if (it == _save.end()) return;
    const std::string field = std::string("field '") + name + "'";
    if (!it->is_object()) {
        Repair(name, field + ": expected an object {\"_keys\":[...],\"_values\":[...]}, got " + ef::detail::Describe(*it) +
               "; it starts empty");
        return;
    }
    std::vector<std::string> faults;
    // An absent list comes back empty. If one is absent and the other has elements, the length
    // check below reports it; if both are absent, the map stays empty without a repair.
    auto keys = List<K>(*it, name, "_keys", faults);
    auto values = List<V>(*it, name, "_values", faults);
    if (keys.size() != values.size())
        faults.push_back(field + ": " + std::to_string(keys.size()) + " _keys but " + std::to_string(values.size()) +
                         " _values");
    // The longer list sets the total: 3 keys and 2 values can give at most "2 of 3 entries kept".
    const size_t entries = std::max(keys.size(), values.size());
    for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i) {
        // Dropping the whole index keeps later pairs aligned: if the second of three keys does not
        // read, pairs 0 and 2 are still kept.
        if (!keys[i] || !values[i]) continue;
        out.Keys().push_back(*keys[i]);
        out.Values().push_back(*values[i]);
    }
    if (!faults.empty())
        Repair(name, Joined(faults) + "; " + std::to_string(out.Count()) + " of " + std::to_string(entries) +
               " entries kept");
}

template <class E>
std::vector<std::optional<E>> ProgressReader::List(const nlohmann::json& map, const std::string& path, const char* list,
                                                   std::vector<std::string>& faults) {
    std::vector<std::optional<E>> out;
    auto it = map.find(list);
    if (it == map.end()) return out;
    ef::ReadContext ctx;
    // The nested scopes add the member, the list and, in the loop, the index to the location that
    // error messages show.
    ef::ReadContext::FieldScope member(ctx, path);
    ef::ReadContext::FieldScope scope(ctx, std::string(".") + list);
    if (!it->is_array()) {
        faults.push_back(ctx.Where() + ": expected a list, got " + ef::detail::Describe(*it));
        return out;
    }
    out.reserve(it->size());
    size_t unread = 0;
    for (size_t i = 0; i < it->size(); ++i) {
        ef::ReadContext::FieldScope element(ctx, "[" + std::to_string(i) + "]");
        try {
            E value{};
            ef::FieldCodec<E>::Read(value, (*it)[i], ctx);
            out.emplace_back(std::move(value));
        } catch (const ef::DataError& e) {
            // The empty slot holds the place of the bad element; leaving it out would pair every
            // later key with the wrong value.
            out.emplace_back(std::nullopt);
            if (unread++ < FaultsNamedPerList) faults.push_back(e.what());
        }
    }
    // Ten bad elements give three named faults and then "7 more", because unread counts all of
    // them.
    if (unread > FaultsNamedPerList)
        faults.push_back(std::to_string(unread - FaultsNamedPerList) + " more " + list + " that do not read");
    return out;
}

}  // namespace game
