/*
 * Holds four whole-number edge paddings, adds them up per axis for layout sums, and lists the
 * sides by name in Reflect so that a padding works as a field value.
 */
#pragma once
// Padding inside a layout group, in canvas units.
#include "engine/core/FieldCodec.h"

namespace ef {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;

    static void Reflect(ValueBuilder<RectOffset>& b) {
        b.Field("left", &RectOffset::left).Field("right", &RectOffset::right).Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom);
    }
};

}  // namespace ef
