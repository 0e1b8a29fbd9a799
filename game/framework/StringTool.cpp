#include "game/framework/StringTool.h"

#include <charconv>
#include <cmath>

namespace game::StringTool {

namespace {
/// Shortest ordinary decimal form: point separator, no exponent, no trailing zeros.
std::string Decimal(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

/// trunc(value / unit × scale) / scale followed by the suffix.
std::string Shorten(int value, double unit, double scale, const char* suffix) {
    return Decimal(std::trunc(value / unit * scale) / scale) + suffix;
}
}  // namespace

std::string GetShortenStringValue(int value) {
    if (value < 1000) return std::to_string(value);
    if (value < 10000) return Shorten(value, 1e3, 100, "K");
    if (value < 100000) return Shorten(value, 1e3, 10, "K");
    if (value < 1000000) return Shorten(value, 1e3, 1, "K");
    if (value < 10000000) return Shorten(value, 1e6, 100, "M");
    if (value < 100000000) return Shorten(value, 1e6, 10, "M");
    if (value < 1000000000) return Shorten(value, 1e6, 1, "M");
    return Shorten(value, 1e9, 100, "B");
}

}  // namespace game::StringTool
