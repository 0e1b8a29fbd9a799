/*
 * Works out one set of camera limits from the other, once, when the component starts. The camera's
 * glide reads the Clamp* world values, so they fit the position the area has at Start; moving the
 * area later does not shift them.
 */
#include "game/level/CameraArea.h"

#include "engine/core/Transform.h"

namespace game {

EF_REGISTER_COMPONENT(CameraArea)

void CameraArea::Reflect(ef::TypeBuilder<CameraArea>& t) {
    t.Field("ClampXMin", &CameraArea::ClampXMin)
        .Field("ClampXMax", &CameraArea::ClampXMax)
        .Field("ClampZMin", &CameraArea::ClampZMin)
        .Field("ClampZMax", &CameraArea::ClampZMax)
        .Field("_cameraPoint", &CameraArea::_cameraPoint)
        .Field("_clampPositionXMin", &CameraArea::_clampPositionXMin)
        .Field("_clampPositionXMax", &CameraArea::_clampPositionXMax)
        .Field("_clampPositionZMin", &CameraArea::_clampPositionZMin)
        .Field("_clampPositionZMax", &CameraArea::_clampPositionZMax)
        .Field("_revert", &CameraArea::_revert);
}

void CameraArea::Start() {
    ef::Vector3 p = GetTransform()->GetPosition();
    // With the area at x = 10, an authored ClampXMin of 7 gives _clampPositionXMin = -3; the other
    // branch turns -3 back into 7.
    if (_revert) {
        _clampPositionXMin = ClampXMin - p.x;
        _clampPositionXMax = ClampXMax - p.x;
        _clampPositionZMin = ClampZMin - p.z;
        _clampPositionZMax = ClampZMax - p.z;
    } else {
        ClampXMin = p.x + _clampPositionXMin;
        ClampXMax = p.x + _clampPositionXMax;
        ClampZMin = p.z + _clampPositionZMin;
        ClampZMax = p.z + _clampPositionZMax;
    }
}

}  // namespace game
