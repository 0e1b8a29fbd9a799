#pragma once
// The glyph an alert symbol above a guard's head shows.
#include <cstdint>

namespace game {

enum class AlertSymbolShape : int32_t { Question = 0, Exclamation = 1 };

}  // namespace game
