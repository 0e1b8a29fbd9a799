#pragma once
// Opens its automatic door while anything of the layer mask is inside a sphere (the
// node and radius of its sphere collider) and closes it in the first physics step in
// which nothing is.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ef {
class Collider;
class SphereCollider;
}  // namespace ef

namespace game {

class Door;

class DoorOpenTrigger : public ef::Behaviour {
    EF_COMPONENT(DoorOpenTrigger, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<DoorOpenTrigger>& t);

    void FixedUpdate() override;

    ef::Ref<Door> _door;
    ef::Ref<ef::SphereCollider> _trigger;  ///< its node and radius (unscaled) are the zone
    int _layerMask = 0;                    ///< layers that open the door

private:
    std::vector<ef::Collider*> _colliders;  ///< the last overlap, read in the same step
};

}  // namespace game
