#pragma once
// A rectangular limit zone for the game camera, on a trigger volume placed over a room:
// when the followed head enters it, the camera's limits glide to this area's. The limits
// are authored either relative to the area's position (the usual way) or, with
// `_revert`, in world coordinates; before the first frame the other set is worked out.
#include "engine/core/Behaviour.h"

namespace game {

class CameraArea : public ef::Behaviour {
    EF_COMPONENT(CameraArea, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<CameraArea>& t);

    void Start() override;

    // World limits of the rig's X and Z.
    float ClampXMin = 0, ClampXMax = 0, ClampZMin = 0, ClampZMax = 0;
    ef::Ref<ef::Transform> _cameraPoint;  ///< kept with the area; not read
    // The same limits relative to the area's own position.
    float _clampPositionXMin = 0, _clampPositionXMax = 0, _clampPositionZMin = 0, _clampPositionZMax = 0;
    bool _revert = false;  ///< true: the world limits are the authored ones
};

}  // namespace game
