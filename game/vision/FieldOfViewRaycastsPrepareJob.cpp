#include "game/vision/FieldOfViewRaycastsPrepareJob.h"

#include <cmath>

namespace game {

namespace {
constexpr float DegreesToRadians = 3.14159265358979323846f / 180.0f;
}

void FieldOfViewRaycastsPrepareJob::Execute(int index) {
    _data = DataArray[static_cast<size_t>(index)];
    PrepareRaycasts(index);
}

ef::Vector3 FieldOfViewRaycastsPrepareJob::GetDirFromAngle(float angle, bool angleIsGlobal) const {
    if (!angleIsGlobal) angle += _data.EulerAngles.y;
    const float r = angle * DegreesToRadians;
    return {std::sin(r), 0, std::cos(r)};
}

void FieldOfViewRaycastsPrepareJob::WriteCommand(int slot, float angle, float length) {
    ef::RaycastCommand& command = Commands[static_cast<size_t>(slot)];
    command.origin = _data.Position;
    command.direction = GetDirFromAngle(angle, true);
    command.distance = length;
    command.layerMask = _data.ObstacleLayer;
    command.maxHits = 1;
}

void FieldOfViewRaycastsPrepareJob::PrepareRaycasts(int index) {
    const int base = index * RaycastsPerEntity;
    const float yaw = _data.EulerAngles.y;
    const int f = _data.ForwardViewStepsCount, a = _data.AroundViewStepsCount;
    const float aov = _data.AngleOfView, leftover = _data.LeftoverAngleOfView;
    // The last two front rays would be overwritten by the first around ray and its
    // neighbour; they are not written at all.
    for (int i = 0; i <= f - 2; ++i) WriteCommand(base + i, yaw + aov * -0.5f + (aov / f) * i, _data.RangeOfView);
    for (int k = 0; k <= a; ++k)
        WriteCommand(base + f - 1 + k, yaw + 180 + leftover * -0.5f + (leftover / a) * k, _data.BackRangeOfView);
}

}  // namespace game
