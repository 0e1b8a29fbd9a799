#pragma once
// Rich-text markup of labels: colour tags, the only kind the game writes.
//   <color=red>…</color>  <color='red'>…</color>  <color="red">…</color>
//   <color=#RRGGBB>…</color>  <color=#RRGGBBAA>…</color>  (also #RGB and #RGBA)
// Tags nest; an unclosed tag colours to the end. Anything that is not a well-formed
// tag (an unknown colour name, a stray "</color>", a "<" without ">", other tags) is
// kept as plain text, so a broken label still shows every character it was given.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace ef {

struct RichTextRun {
    std::string text;             ///< UTF-8
    std::optional<Color> color;   ///< none: the label's own colour
    bool operator==(const RichTextRun&) const = default;
};

class RichText {
public:
    /// Splits `markup` into runs of one colour each (adjacent runs differ in colour).
    static std::vector<RichTextRun> Parse(const std::string& markup);
    /// The text without its tags.
    static std::string Strip(const std::string& markup);
    /// The text for a terminal: without its tags, or with each coloured run wrapped in
    /// the terminal's 24-bit colour escapes when `colours` is set.
    static std::string ToTerminal(const std::string& markup, bool colours);
    /// A colour by name ("red", "white", ...) or "#hex"; false when not one.
    static bool ParseColor(const std::string& value, Color& out);
};

}  // namespace ef
