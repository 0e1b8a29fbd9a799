/*
 * Turns colour markup into runs of text. Parse scans once, gathering plain characters in a pending
 * string and keeping the open colours on a stack; a tag that opens or closes a colour first
 * flushes the pending text through Append under the colour in force until then. ParseColor decides
 * whether an opening tag counts, and a refused one stays in the text. Strip and ToTerminal are
 * both built on the runs of Parse, so they agree on what is a tag.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace ef {

namespace {

Color Rgb(int hex) {
    return Color(((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, 1);
}

// Keys must be lower case, because ParseColor lowers the name before looking it up.
const std::map<std::string, Color>& Names() {
    static const std::map<std::string, Color> names = {
        {"aqua", Rgb(0x00FFFF)},      {"black", Rgb(0x000000)},  {"blue", Rgb(0x0000FF)},
        {"brown", Rgb(0xA52A2A)},     {"cyan", Rgb(0x00FFFF)},   {"darkblue", Rgb(0x0000A0)},
        {"fuchsia", Rgb(0xFF00FF)},   {"green", Rgb(0x008000)},  {"grey", Rgb(0x808080)},
        {"gray", Rgb(0x808080)},      {"lightblue", Rgb(0xADD8E6)}, {"lime", Rgb(0x00FF00)},
        {"magenta", Rgb(0xFF00FF)},   {"maroon", Rgb(0x800000)}, {"navy", Rgb(0x000080)},
        {"olive", Rgb(0x808000)},     {"orange", Rgb(0xFFA500)}, {"purple", Rgb(0x800080)},
        {"red", Rgb(0xFF0000)},       {"silver", Rgb(0xC0C0C0)}, {"teal", Rgb(0x008080)},
        {"white", Rgb(0xFFFFFF)},     {"yellow", Rgb(0xFFFF00)},
    };
    return names;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Takes 3, 4, 6 or 8 digits without the '#'. Alpha stays 1 when it is not given, and `out` is left
// untouched on failure.
bool ParseHex(const std::string& digits, Color& out) {
    size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    float ch[4] = {1, 1, 1, 1};
    bool shortForm = n <= 4;
    size_t channels = shortForm ? n : n / 2;
    for (size_t i = 0; i < channels; ++i) {
        int v;
        if (shortForm) {
            int d = HexDigit(digits[i]);
            if (d < 0) return false;
            // Repeats the digit, so "f" becomes 255 and "8" becomes 136, the same as "88".
            v = d * 17;
        } else {
            int hi = HexDigit(digits[2 * i]), lo = HexDigit(digits[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            v = hi * 16 + lo;
        }
        ch[i] = v / 255.0f;
    }
    out = Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

// Skips empty text and merges equal neighbours, which keeps adjacent runs different in colour: two
// red tags in a row around "a" and "b" give one run "ab".
void Append(std::vector<RichTextRun>& runs, const std::string& text, const std::optional<Color>& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) runs.back().text += text;
    else runs.push_back({text, color});
}

}  // namespace

bool RichText::ParseColor(const std::string& raw, Color& out) {
    std::string value = raw;
    // The length test keeps a lone quote character from being taken as both the opening and the
    // closing quote.
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.empty()) return false;
    if (value[0] == '#') return ParseHex(value.substr(1), out);
    std::string lower = value;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    auto it = Names().find(lower);
    if (it == Names().end()) return false;
    out = it->second;
    return true;
}

// Closing a tag returns to the colour around it: in <color=red>a<color=blue>b</color>c</color> the
// letter c is red again.
std::vector<RichTextRun> RichText::Parse(const std::string& markup) {
    std::vector<RichTextRun> runs;
    std::vector<Color> stack;
    std::string pending;
    auto current = [&]() -> std::optional<Color> {
        if (stack.empty()) return std::nullopt;
        return stack.back();
    };
    size_t i = 0;
    while (i < markup.size()) {
        char c = markup[i];
        if (c == '<') {
            size_t close = markup.find('>', i + 1);
            if (close != std::string::npos) {
                std::string tag = markup.substr(i + 1, close - i - 1);
                bool handled = false;
                if (tag == "/color" && !stack.empty()) {
                    // Flush before the pop, or the text inside the tag would get the outer colour.
                    Append(runs, pending, current());
                    pending.clear();
                    stack.pop_back();
                    handled = true;
                } else if (tag.rfind("color=", 0) == 0) {
                    Color col;
                    if (ParseColor(tag.substr(6), col)) {
                        Append(runs, pending, current());
                        pending.clear();
                        stack.push_back(col);
                        handled = true;
                    }
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is taken as text when a tag is refused, so scanning goes on
        // right behind the '<'. In "<<color=red>" the first '<' is kept and the second still opens
        // a tag.
        pending += c;
        ++i;
    }
    Append(runs, pending, current());
    return runs;
}

std::string RichText::Strip(const std::string& markup) {
    std::string out;
    for (const RichTextRun& run : Parse(markup)) out += run.text;
    return out;
}

std::string RichText::ToTerminal(const std::string& markup, bool colours) {
    if (!colours) return Strip(markup);
    // Clamps and rounds to 0..255, so 0.5 becomes 128.
    auto channel = [](float v) { return std::to_string(static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f)); };
    std::string out;
    for (const RichTextRun& run : Parse(markup)) {
        if (!run.color) {
            out += run.text;
            continue;
        }
        const Color& c = *run.color;
        // Code 39 resets only the foreground colour, leaving other terminal styles alone. Alpha
        // has no counterpart here and is dropped.
        out += "\x1b[38;2;" + channel(c.r) + ";" + channel(c.g) + ";" + channel(c.b) + "m" + run.text + "\x1b[39m";
    }
    return out;
}

}  // namespace ef
