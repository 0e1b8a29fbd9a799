#pragma once
// A detector's local position and scale for one of its two sizes.
#include "engine/core/FieldCodec.h"

namespace game {

struct ScalePositon {
    ef::Vector3 Position{0};
    ef::Vector3 Scale{1};
    static void Reflect(ef::ValueBuilder<ScalePositon>& b) {
        b.Field("Position", &ScalePositon::Position).Field("Scale", &ScalePositon::Scale);
    }
};

}  // namespace game
