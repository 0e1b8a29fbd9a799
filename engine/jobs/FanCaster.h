#pragma once
// Internal: the kernel for fans — runs of rays from one point, such as a guard's vision
// cone. It gathers the colliders the fan can reach once, works out for each collider
// which rays point at its footprint (an angular interval mapped onto the fan's rays),
// and tests just those rays against it four at a time. Rays are kept in order of their
// azimuth in "runs" of evenly spaced rays; the cones cast two such runs (front and
// around), and any fan with a constant step, in either direction, is one run.
//
// The footprint culling is conservative (it may test a ray that misses, never skips one
// that hits) and the tests are the same arithmetic as the one-ray path's, so a fan gives
// the same hits as casting its rays one by one. Rays the kernel cannot place (near
// vertical, or not part of a run of even steps) are cast one by one.
#include <span>

#include "engine/jobs/RaycastCommand.h"
#include "engine/jobs/RayHit.h"

namespace ef {

class RaycastWorld;
struct RaycastScratch;

class FanCaster {
public:
    /// Shorter runs of commands from one point are cheaper one by one.
    static constexpr size_t MinRays = 8;
    /// Longer runs are split, which bounds the scratch memory and keeps batches divisible.
    static constexpr size_t MaxRays = 1024;

    /// Whether b can join a fan started by a: same origin (to the bit), same mask, one hit.
    static bool SameFan(const RaycastCommand& a, const RaycastCommand& b, int hitsPerCommand) {
        const bool single = hitsPerCommand <= 1 || (a.maxHits <= 1 && b.maxHits <= 1);
        return single && a.layerMask == b.layerMask && a.origin.x == b.origin.x && a.origin.y == b.origin.y &&
               a.origin.z == b.origin.z;
    }

    /// How many commands from the first one are one fan (all SameFan as it), at most MaxRays.
    static size_t FanLength(std::span<const RaycastCommand> commands, int hitsPerCommand);

    /// Casts the fan that leads `commands` (the commands SameFan as the first, at most
    /// MaxRays) into results (stride entries each) and returns its length. A fan shorter
    /// than MinRays is left to the caller, uncast: then `cast` is false.
    static size_t CastLeadingFan(const RaycastWorld& world, std::span<const RaycastCommand> commands,
                                 std::span<RayHit> results, int stride, RaycastScratch& scratch, bool& cast);
};

}  // namespace ef
