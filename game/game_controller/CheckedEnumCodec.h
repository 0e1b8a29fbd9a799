#pragma once
// Reading an enumeration of the game's data (saves, settings) with its range checked:
// any JSON number with an integral value that names one of the enumeration's values
// (0.0 reads as 0); anything else is a data error naming the field and the range.
// Enumerations opt in with `struct ef::FieldCodec<E> : game::CheckedEnumCodec<E, Last> {};`.
#include <cmath>
#include <string>

#include "engine/core/FieldCodec.h"

namespace game {

template <class E, E Last>
struct CheckedEnumCodec {
    static void Read(E& v, const nlohmann::json& j, ef::ReadContext& ctx) {
        const int last = static_cast<int>(Last);
        const std::string expected = "an enumeration value 0.." + std::to_string(last);
        if (!j.is_number()) ctx.Fail(expected, j);
        double d = j.get<double>();
        if (!(d >= 0 && d <= last) || std::floor(d) != d) ctx.Fail(expected, j);
        v = static_cast<E>(static_cast<int>(d));
    }
    static nlohmann::json Write(const E& v, ef::WriteContext&) { return static_cast<int>(v); }
};

}  // namespace game
