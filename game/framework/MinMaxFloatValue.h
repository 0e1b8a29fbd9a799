#pragma once
// A range of floats edited in components (random delays and durations).
#include "engine/core/FieldCodec.h"

namespace game {

struct MinMaxFloatValue {
    float Min = 0;
    float Max = 0;

    static void Reflect(ef::ValueBuilder<MinMaxFloatValue>& b) {
        b.Field("Min", &MinMaxFloatValue::Min).Field("Max", &MinMaxFloatValue::Max);
    }

    /// Uniform in [Min, Max], both ends included, from the game's seeded generator.
    float Value() const;
    float Count() const { return Max - Min; }
};

}  // namespace game
