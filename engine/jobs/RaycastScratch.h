#pragma once
// Working memory for casting a batch on one thread: one per thread that casts
// (RaycastBatch keeps one per worker). Reused from batch to batch, so a steady game
// allocates nothing here after the first frames. Its contents are the casters' own.
#include <cstdint>
#include <vector>

namespace ef {

class RaycastWorld;
struct FanCullShape;

struct RaycastScratch {
    /// One ray of a fan: the rays' fields as four-wide friendly arrays (see FanCaster).
    /// ix, iz: safe inverses of dx, dz (the y one is made where needed).
    std::vector<float> dx, dy, dz, ix, iz, best;  ///< best: the nearest hit so far, or the length
    std::vector<float> nx, ny, nz;  ///< normal of the nearest hit so far; zero for none
    std::vector<int32_t> collider;  ///< collider id of the nearest hit so far
    std::vector<uint8_t> inFan;    ///< 1: cast by the fan kernel, 0: by the one-ray path
    struct Run {
        int begin, count;
        float angle0, step;  ///< azimuth of the first ray and between rays, radians
        float reach;         ///< longest ray of the run, metres
        /// The run's wedge on the ground (widened by the culling margin): a point p
        /// relative to the origin is inside when p·n1 ≤ 0 and p·n2 ≤ 0. Only for runs
        /// spanning less than half a turn (`convex`); wider runs cull by reach alone.
        float n1x, n1z, n2x, n2z;
        bool convex;
    };
    std::vector<Run> runs;
    /// A collider a fan can reach, waiting to be tested.
    struct Candidate {
        float skipBelow;  ///< no ray can hit it nearer than this, metres
        uint32_t primitive;
        uint32_t runs;  ///< bit r: run r reaches it
        const FanCullShape* shape;
    };
    std::vector<Candidate> candidates;
    /// Per candidate and run: the run's rays that can meet it, as two intervals of indices
    /// into the run (first, last, first, last; empty when last < first).
    std::vector<int32_t> ranges;

    /// Per static collider: the query that last saw it, so each is tested once per fan.
    std::vector<uint32_t> seen;
    uint32_t query = 0;
    const RaycastWorld* world = nullptr;
    uint64_t worldVersion = 0;
    /// The batch cast this thread last warmed the world for.
    uint64_t warmPass = 0;
};

}  // namespace ef
