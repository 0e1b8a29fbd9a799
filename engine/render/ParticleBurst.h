#pragma once
// A burst of a particle system: `count` particles at once, `time` seconds into each cycle.
#include "engine/core/FieldCodec.h"

namespace ef {

struct ParticleBurst {
    float time = 0;
    int count = 10;
    static void Reflect(ValueBuilder<ParticleBurst>& b) { b.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count); }
};

}  // namespace ef
