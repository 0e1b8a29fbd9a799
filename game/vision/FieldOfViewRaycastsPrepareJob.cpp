#include "game/vision/FieldOfViewRaycastsPrepareJob.h"

#include "engine/jobs/Float4.h"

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
    ef::Float4 sine, cosine;
    ef::Simd::SinCos(ef::Float4::Broadcast(angle * DegreesToRadians), sine, cosine);
    return {sine.Lane(0), 0, cosine.Lane(0)};
}

void FieldOfViewRaycastsPrepareJob::WriteFan(int slot, int count, float start, float step, float length) {
    ef::RaycastCommand command;
    command.origin = _data.Position;
    command.distance = length;
    command.layerMask = _data.ObstacleLayer;
    command.maxHits = 1;
    const ef::Float4 first = ef::Float4::Broadcast(start), delta = ef::Float4::Broadcast(step);
    const ef::Float4 toRadians = ef::Float4::Broadcast(DegreesToRadians);
    // Four rays at a time: the angle of ray i is start + step × i, as one ray at a time
    // would make it, so the directions do not depend on where a block begins.
    for (int i = 0; i < count; i += 4) {
        const float fi = static_cast<float>(i);
        const ef::Float4 angle = first + delta * ef::Float4::Set(fi, fi + 1, fi + 2, fi + 3);
        ef::Float4 sine, cosine;
        ef::Simd::SinCos(angle * toRadians, sine, cosine);
        float x[4], z[4];
        sine.Store(x);
        cosine.Store(z);
        for (int k = 0; k < 4 && i + k < count; ++k) {
            command.direction = {x[k], 0, z[k]};
            Commands[static_cast<size_t>(slot + i + k)] = command;
        }
    }
}

void FieldOfViewRaycastsPrepareJob::PrepareRaycasts(int index) {
    const int base = index * RaycastsPerEntity;
    const float yaw = _data.EulerAngles.y;
    const int f = _data.ForwardViewStepsCount, a = _data.AroundViewStepsCount;
    const float aov = _data.AngleOfView, leftover = _data.LeftoverAngleOfView;
    // The last two front rays would be overwritten by the first around ray and its
    // neighbour; they are not written at all.
    WriteFan(base, f - 1, yaw + aov * -0.5f, aov / f, _data.RangeOfView);
    WriteFan(base + f - 1, a + 1, yaw + 180 + leftover * -0.5f, leftover / a, _data.BackRangeOfView);
}

}  // namespace game
