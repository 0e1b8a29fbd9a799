#pragma once
// First of the three chained cone jobs: writes each cone's fan of horizontal rays, one
// job index per cone, into that cone's slots of the command array.
//
// Slots of one cone (F front steps, A around steps, c = F + A): the front rays
// i = 0 … F − 2 at the front range from the left edge of the front angle, then the
// around rays k = 0 … A at the back range from the right edge of the front angle round
// the back to the left edge. The around rays start one slot before the last front slot,
// so the front fan ends two steps short of the right edge, where the first back-range
// ray lies; every slot of the cone's share is written and none outside it.
#include <span>

#include "engine/jobs/RaycastCommand.h"
#include "game/vision/CharacterFieldOfView.h"

namespace game {

class FieldOfViewRaycastsPrepareJob {
public:
    std::span<const CharacterFieldOfView::Data> DataArray;
    std::span<ef::RaycastCommand> Commands;
    int RaycastsPerEntity = 0;

    /// One cone. Call on a copy of the job per thread: the cone's data is kept in it.
    void Execute(int index);

    /// Horizontal unit direction of a yaw in degrees (0 is +Z, 90 is +X); a local angle
    /// has the cone's yaw added first.
    ef::Vector3 GetDirFromAngle(float angle, bool angleIsGlobal) const;

private:
    void PrepareRaycasts(int index);
    /// `count` rays from `slot` on: ray i at `start` + `step` × i degrees, of this length.
    void WriteFan(int slot, int count, float start, float step, float length);

    CharacterFieldOfView::Data _data;
};

}  // namespace game
