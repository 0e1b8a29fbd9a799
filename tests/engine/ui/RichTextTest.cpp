/*
 * Tests the text helpers on their own, with no engine or canvas: RichText::Parse splits colour
 * markup into runs, Strip removes the tags, and TextLayout::Decode turns UTF-8 bytes into code
 * points. In all of them malformed input has to give a defined result instead of a failure.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

using namespace ef;

namespace {
const Color Red(1, 0, 0, 1);
// The green tag stands for 128 of 255 in the green channel, not full brightness.
const Color Green(0, 128 / 255.0f, 0, 1);
const Color White(1, 1, 1, 1);
}  // namespace

TEST(RichText, TagsBecomeColourRunsAndBrokenTagsStayText) {
    struct Case {
        const char* markup;
        // A run with empty braces for its colour has none of its own. Neighbouring text of the
        // same state must come back as a single run.
        std::vector<RichTextRun> runs;
    };
    const Case cases[] = {
        {"plain", {{"plain", {}}}},
        {"<color=green>level_start</color> ok", {{"level_start", Green}, {" ok", {}}}},
        {"<color='red'>Error</color>", {{"Error", Red}}},
        {"<color=\"red\">x</color>", {{"x", Red}}},
        {"<color=#FF0000>x</color><color=#ff000080>y</color>", {{"x", Red}, {"y", Color(1, 0, 0, 128 / 255.0f)}}},
        {"<color=white>LEVEL 3</color> COMPLETED!", {{"LEVEL 3", White}, {" COMPLETED!", {}}}},
        {"<color=red>a<color=white>b</color>c</color>d", {{"a", Red}, {"b", White}, {"c", Red}, {"d", {}}}},
        {"<color=red>to the end", {{"to the end", Red}}},
        // Broken tags are shown as they are.
        {"<color=nope>x</color>", {{"<color=nope>x</color>", {}}}},
        {"a</color>b", {{"a</color>b", {}}}},
        {"1 < 2 and <b>bold</b>", {{"1 < 2 and <b>bold</b>", {}}}},
        {"<color=#12>x", {{"<color=#12>x", {}}}},
        {"<color=red>unfinished <", {{"unfinished <", Red}}},
        {"", {}},
        {"<color='red'>Привет</color>, мир", {{"Привет", Red}, {", мир", {}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.markup), c.runs) << c.markup;
    // Only the tag goes; the space inside it stays.
    EXPECT_EQ(RichText::Strip("<color=red>У </color>Guard"), "У Guard");
}

TEST(RichText, Utf8DecodesCyrillicAndSurvivesBrokenBytes) {
    EXPECT_EQ(TextLayout::Decode("Жук"), std::u32string(U"Жук"));
    EXPECT_EQ(TextLayout::Decode("a\xD0"), std::u32string(U"a\uFFFD"));       // cut in the middle
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(TextLayout::Decode("\xFF" "b"), std::u32string(U"\uFFFDb"));    // never a lead byte
    // A three-byte sequence missing its last byte gives one replacement character per byte, not
    // one for the whole.
    EXPECT_EQ(TextLayout::Decode("\xE2\x82"), std::u32string(U"\uFFFD\uFFFD"));
}
