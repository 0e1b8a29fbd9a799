/*
 * Registers three named sections, one that counts its calls, one plain and one that throws, and
 * compares collecting them singly with collecting the whole dump. A section is asked only when its
 * name or the whole dump is wanted. A throwing section yields an object with its error text, and
 * an unknown name yields null.
 */
#include "engine/core/StateDump.h"

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

TEST(StateDump, OneSectionIsCollectedAloneAndMatchesTheWholeDump) {
    // Shared, so the section outlives the test safely in a program that runs them all.
    auto asked = std::make_shared<int>(0);
    ef::StateDump::AddSection("dumpTestCounted", [asked] {
        ++*asked;
        return nlohmann::json{{"value", 7}};
    });
    ef::StateDump::AddSection("dumpTestOther", [] { return nlohmann::json{{"value", 8}}; });
    ef::StateDump::AddSection("dumpTestThrows", []() -> nlohmann::json { throw std::runtime_error("no level"); });

    EXPECT_EQ(ef::StateDump::Collect("dumpTestOther"), (nlohmann::json{{"value", 8}}));
    // Must come before the whole dump, which asks this section too.
    EXPECT_EQ(*asked, 0) << "collecting one section asked another";
    const nlohmann::json whole = ef::StateDump::Collect();
    for (const char* name : {"dumpTestCounted", "dumpTestOther", "dumpTestThrows"})
        EXPECT_EQ(ef::StateDump::Collect(name), whole[name]) << name;
    EXPECT_EQ(ef::StateDump::Collect("dumpTestThrows"), (nlohmann::json{{"error", "no level"}}));
    EXPECT_TRUE(ef::StateDump::Collect("dumpTestMissing").is_null());
}

}  // namespace
