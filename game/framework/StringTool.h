#pragma once
// Text forms of numbers for the interface.
#include <string>

namespace game::StringTool {

/// A short text for a large count: below 1,000 the number itself; then K, M and B with
/// three significant digits at most, truncated toward zero (1,234 → "1.23K",
/// 12,345 → "12.3K", 999,999 → "999K", 2,147,483,647 → "2.14B"). The arithmetic is in
/// double, so a value whose quotient is not exact in binary may lose one more unit in
/// the last digit (1,150 → "1.14K").
std::string GetShortenStringValue(int value);

}  // namespace game::StringTool
