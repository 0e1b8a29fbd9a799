#pragma once
// The loose pieces that replace a prop when it breaks: hidden physics bodies below the
// prop that are let go into the scene, where they fall and settle on their own.
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

struct Explosed {
    std::vector<ef::Ref<ef::Rigidbody>> _bodies;  ///< the pieces, inactive until the break
    float _exploseForce = 0;                      ///< kept with the pieces; the break applies no force

    static void Reflect(ef::ValueBuilder<Explosed>& b) {
        b.Field("_bodies", &Explosed::_bodies).Field("_exploseForce", &Explosed::_exploseForce);
    }

    /// Every piece switched on and moved under the collector of loose objects, keeping
    /// its place in the world.
    void Activate();
    bool Empty() const { return _bodies.empty(); }
};

}  // namespace game
