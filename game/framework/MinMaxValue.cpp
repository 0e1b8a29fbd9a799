#include "game/framework/MinMaxValue.h"

#include <limits>

#include "engine/core/Random.h"

namespace game {

int MinMaxValue::Value() const {
    if (Max < Min) return Min;
    // Shifted down by one when Max + 1 would overflow the generator's exclusive bound.
    if (Max == std::numeric_limits<int>::max()) {
        if (Min == std::numeric_limits<int>::min()) return static_cast<int>(ef::Random::NextBits());
        return ef::Random::Range(Min - 1, Max) + 1;
    }
    return ef::Random::Range(Min, Max + 1);
}

}  // namespace game
