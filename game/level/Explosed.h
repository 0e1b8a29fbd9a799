#pragma once
// The loose pieces that replace a prop, or a piece of scenery, when it breaks: hidden
// physics bodies below it that are let go into the scene, where they fly apart, fall and
// settle on their own.
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"

namespace game {

struct Explosed {
    std::vector<ef::Ref<ef::Rigidbody>> _bodies;  ///< the pieces, inactive until the break
    float _exploseForce = 0;                      ///< metres per second the pieces burst apart at

    static void Reflect(ef::ValueBuilder<Explosed>& b) {
        b.Field("_bodies", &Explosed::_bodies).Field("_exploseForce", &Explosed::_exploseForce);
    }

    /// Every piece switched on and moved under the collector of loose objects, keeping its
    /// place in the world, and sent flying away from `centre` at `_exploseForce`: pieces
    /// left where they were would still show the whole object.
    void Activate(const ef::Vector3& centre);
    bool Empty() const { return _bodies.empty(); }
};

}  // namespace game
