#pragma once
// A range of integers edited in components.
#include "engine/core/FieldCodec.h"

namespace game {

struct MinMaxValue {
    int Min = 0;
    int Max = 0;

    static void Reflect(ef::ValueBuilder<MinMaxValue>& b) {
        b.Field("Min", &MinMaxValue::Min).Field("Max", &MinMaxValue::Max);
    }

    /// Uniform from Min to Max, both included, from the game's seeded generator; Min
    /// when Max is below it.
    int Value() const;
    int Count() const { return Max - Min; }
};

}  // namespace game
