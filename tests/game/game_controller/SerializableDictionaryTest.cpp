/*
 * Checks the ordered key/value container and its JSON form. Entries live in two parallel lists, so
 * entry i is key i with value i, and insertion order is what index access, enumeration and the
 * written text show. Two template helpers run a map through the field codec, one in each
 * direction, so a round trip can be compared by equality. Failures are told apart by type:
 * std::out_of_range for absent keys and indices, std::invalid_argument for a duplicate key or an
 * enumerator with no current entry, ef::DataError for JSON of the wrong shape.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DataError.h"
#include "game/framework/SerializableDictionary.h"
#include "game/game_controller/SkinType.h"

using game::SerializableDictionary;
using game::SkinType;

namespace {
// The key and value types cannot be deduced from the text, so callers must name them, as in
// ReadMap<int, int>(...).
template <class K, class V>
SerializableDictionary<K, V> ReadMap(const std::string& text) {
    SerializableDictionary<K, V> map;
    ef::ReadContext ctx;
    ef::FieldCodec<SerializableDictionary<K, V>>::Read(map, nlohmann::json::parse(text), ctx);
    return map;
}
// dump() without an indent gives one compact line, which lets a test compare the whole text
// literally.
template <class K, class V>
std::string WriteMap(const SerializableDictionary<K, V>& map) {
    ef::WriteContext ctx;
    return ef::FieldCodec<SerializableDictionary<K, V>>::Write(map, ctx).dump();
}
}  // namespace

TEST(SerializableDictionary, KeepsInsertionOrderAndRefusesDuplicateKeys) {
    SerializableDictionary<int, std::string> map;
    // Key 2 goes in before key 0 so that insertion order and sorted order differ; a container
    // sorted by key would return 0 first.
    map.Add(2, "x");
    map.Add(0, "y");
    EXPECT_EQ(map.First(), (std::pair<int, std::string>(2, "x")));
    EXPECT_EQ(map.AtIndex(1), (std::pair<int, std::string>(0, "y")));
    try {
        map.Add(2, "z");
        FAIL() << "a second key 2 was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Parameters alredy contains value with key 2");
    }
    // The refused "z" was neither appended nor written over the old value.
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map[2], "x");
}

TEST(SerializableDictionary, DuplicateKeyMessageNamesEnumerations) {
    SerializableDictionary<SkinType, bool> owned;
    owned.Add(SkinType::Skin3, true);
    try {
        owned.Add(SkinType::Skin3, false);
        FAIL();
    } catch (const std::invalid_argument& e) {
        // An enumeration key appears by name in the message, although JSON stores the same key as
        // the number 2.
        EXPECT_STREQ(e.what(), "Parameters alredy contains value with key Skin3");
    }
}

TEST(SerializableDictionary, AbsentKeysAndIndicesFailWithoutChangingTheMap) {
    SerializableDictionary<int, int> map;
    EXPECT_THROW(map.First(), std::out_of_range);
    map.Add(1, 10);
    map.Add(2, 20);
    map.Add(3, 30);
    EXPECT_THROW(map[7], std::out_of_range);
    // Assigning through an absent key throws instead of inserting, unlike std::map.
    EXPECT_THROW(map[7] = 5, std::out_of_range);
    EXPECT_THROW(map.RemoveAtKey(7), std::out_of_range);
    EXPECT_THROW(map.AtIndex(3), std::out_of_range);
    EXPECT_THROW(map.AtIndex(-1), std::out_of_range);
    // Had one of the failed calls inserted key 7 or removed an entry, the two lists would show it
    // here.
    EXPECT_EQ(map.Keys(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(map.Values(), (std::vector<int>{10, 20, 30}));

    map[2] = 21;  // replaces, does not add
    EXPECT_EQ(map.Count(), 3);
    map.RemoveAtKey(1);  // later entries shift down in both lists
    EXPECT_EQ(map.Keys(), (std::vector<int>{2, 3}));
    EXPECT_EQ(map.Values(), (std::vector<int>{21, 30}));
    EXPECT_EQ(map.AtIndex(0).second, 21);

    // With key 1 gone, index 1 belongs to key 3, so this write changes what map[3] returns.
    map.Values()[1] = 31;  // the lists are live views
    EXPECT_EQ(map[3], 31);
}

TEST(SerializableDictionary, EnumeratorWalksInOrderAndStaysOnTheLastEntry) {
    SerializableDictionary<int, int> map;
    auto empty = map.GetEnumerator();
    EXPECT_FALSE(empty.MoveNext());
    map.Add(5, 50);
    map.Add(6, 60);
    auto e = map.GetEnumerator();
    try {
        // A new enumerator stands before the first entry, so there is nothing to return until
        // MoveNext has succeeded once.
        e.Current();
        FAIL() << "Current before the first MoveNext";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "");
    }
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), (std::pair<int, int>(5, 50)));
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), (std::pair<int, int>(6, 60)));
    // The failed step leaves the position at index 1, so Current still gives key 6.
    EXPECT_FALSE(e.MoveNext());
    EXPECT_EQ(e.Current().first, 6);
    map.RemoveAtKey(6);  // the enumerator sees the map's own lists
    // One entry is left but the position is still 1, past the end of the shortened list.
    EXPECT_THROW(e.Current(), std::invalid_argument);
    // Reset goes back to before the first entry, not onto it, so MoveNext is needed again.
    e.Reset();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().first, 5);
}

TEST(SerializableDictionary, JsonIsTwoListsWithEnumerationsAsIntegers) {
    SerializableDictionary<SkinType, bool> owned;
    owned.Add(SkinType::Skin1, true);
    owned.Add(SkinType::Skin3, false);
    EXPECT_EQ(WriteMap(owned), R"({"_keys":[0,2],"_values":[true,false]})");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_EQ((ReadMap<SkinType, bool>(WriteMap(owned))), owned);

    auto money = ReadMap<int, int>(R"({"_keys":[0],"_values":[5]})");
    EXPECT_EQ(money.Count(), 1);
    EXPECT_EQ(money[0], 5);

    // Hand-edited duplicates read back as they are; lookups find the first.
    auto twice = ReadMap<int, int>(R"({"_keys":[4,4],"_values":[1,2]})");
    EXPECT_EQ(twice.Count(), 2);
    EXPECT_EQ(twice[4], 1);

    // An object with neither list reads as an empty map, not as an error.
    auto none = ReadMap<int, int>(R"({"other":1})");
    EXPECT_EQ(none.Count(), 0);
}

TEST(SerializableDictionary, MalformedJsonFailsAndLeavesTheMapAsItWas) {
    // Each text is valid JSON, so parse succeeds and the error has to come from the codec.
    const char* bad[] = {
        R"({"_keys":[0,1],"_values":[5]})",  // unequal lists would break entry i = (key i, value i)
        R"({"_keys":[0],"_values":["five"]})",
        R"({"_keys":3,"_values":[]})",
        R"([0,1])",
    };
    for (const char* text : bad) {
        SerializableDictionary<int, int> map;
        // Key 9 occurs in none of the bad texts, so a partly applied read would show up in the
        // count or in this entry.
        map.Add(9, 90);
        ef::ReadContext ctx;
        using Codec = ef::FieldCodec<SerializableDictionary<int, int>>;
        EXPECT_THROW(Codec::Read(map, nlohmann::json::parse(text), ctx), ef::DataError) << text;
        EXPECT_EQ(map.Count(), 1) << text;
        EXPECT_EQ(map[9], 90) << text;
    }
}
