#include "engine/jobs/FanCaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/jobs/Float4.h"
#include "engine/math/PrefetchLines.h"
#include "engine/jobs/RaycastWorld.h"

namespace ef {

namespace {

constexpr float TwoPi = 6.28318530717958648f;
// A ray joins a run when its azimuth is within this of where an even step puts it.
constexpr float RunTolerance = 5e-4f;
// Angular margin around a collider's footprint. It covers the run tolerance, the error
// of the fast arctangent on the corners (2e-5) and rounding, with room to spare; at 0.5
// rays per degree it adds at most one ray on either side.
constexpr float AngularMargin = 1e-3f;
// Margin in metres on the height range and reach of the fan.
constexpr float DistanceMargin = 1e-4f;
// Rays whose horizontal part is shorter than this (within ~0.06° of vertical) have no
// usable azimuth and are cast one by one.
constexpr float MinHorizontalSq = 1e-6f;
constexpr size_t MinRunRays = 4;

enum : uint8_t { CastOneByOne = 0, CastInFan = 1, CastNothing = 2 };

constexpr float InverseTwoPi = 1.0f / TwoPi;
// Into [0, 2π]; cheaper than the library's remainder and floor, which showed in
// profiles (called per collider).
float Wrap2Pi(float x) {
    x -= TwoPi * static_cast<float>(static_cast<int>(x * InverseTwoPi));
    return x < 0 ? x + TwoPi : x;
}

Float4 SafeInverse(Float4 d) {
    const Float4 tiny = Float4::Broadcast(RayMath::TinyComponent);
    return Float4::Broadcast(1.0f) / Float4::Select(Float4::Abs(d) < tiny, tiny, d);
}

// Raw pointers to a scratch's ray arrays, for the loops to copy into locals: the
// four-wide stores may alias anything, so a pointer read from a vector (or from a
// member) would be read again after every store.
struct Lanes {
    float *dx, *dy, *dz, *ix, *iz, *best, *nx, *ny, *nz;
    int32_t* collider;
    uint8_t* inFan;

    explicit Lanes(RaycastScratch& s)
        : dx(s.dx.data()), dy(s.dy.data()), dz(s.dz.data()), ix(s.ix.data()), iz(s.iz.data()),
          best(s.best.data()), nx(s.nx.data()), ny(s.ny.data()), nz(s.nz.data()), collider(s.collider.data()),
          inFan(s.inFan.data()) {}
};

class FanKernel {
public:
    FanKernel(std::span<const RaycastBox> boxes, std::span<const RaycastTriangle> triangles,
              std::span<const RaycastBox> movingBoxes, RaycastScratch& s, const Vector3& origin)
        : _boxes(boxes), _triangles(triangles), _movingBoxes(movingBoxes), _s(s), _lanes(s), _o(origin),
          _staticBoxes(static_cast<uint32_t>(boxes.size())),
          _staticCount(static_cast<uint32_t>(boxes.size() + triangles.size())) {}

    float yLow = 0, yHigh = 0;
    uint32_t mask = 0;
    /// Every ray of the runs is exactly horizontal (as the vision cones' are).
    bool flat = false;

    /// Bits of the block's four grid entries that pass the cheap tests (layer, height, and
    /// some run's reach and wedge); for those, `skip` and `runs` get each lane's SkipBelow
    /// and the runs that reach it.
    int Cull4(const PlanarGrid::EntryBlock& e, float (&skip)[4], uint32_t (&runs)[4]) const {
        Mask4 keep = Float4::BitsIntersect(Float4::LoadBits(reinterpret_cast<const int32_t*>(e.layerBit)),
                                           Float4::BroadcastBits(static_cast<int32_t>(mask)));
        keep = keep & (Float4::Load(e.yMax) >= Float4::Broadcast(yLow)) &
               (Float4::Load(e.yMin) <= Float4::Broadcast(yHigh));
        if (!keep.Any()) return 0;
        const Float4 x = Float4::Load(e.cx) - Float4::Broadcast(_o.x);
        const Float4 z = Float4::Load(e.cz) - Float4::Broadcast(_o.z);
        const Float4 r = Float4::Load(e.radius);
        const Float4 dist = Float4::Sqrt(x * x + z * z);
        const Float4 nearest = dist - r;
        int reached = 0;
        runs[0] = runs[1] = runs[2] = runs[3] = 0;
        for (size_t i = 0; i < _s.runs.size(); ++i) {
            const RaycastScratch::Run& run = _s.runs[i];
            Mask4 m = nearest <= Float4::Broadcast(run.reach);
            if (run.convex) {
                m = m & (x * Float4::Broadcast(run.n1x) + z * Float4::Broadcast(run.n1z) <= r) &
                    (x * Float4::Broadcast(run.n2x) + z * Float4::Broadcast(run.n2z) <= r);
            }
            const int bits = m.Bits();
            reached |= bits;
            const uint32_t bit = i < 32 ? 1u << i : ~0u;  // past 32 runs: "try them all"
            for (int lane = 0; lane < 4; ++lane) runs[lane] |= bit & (0u - ((bits >> lane) & 1u));
        }
        SkipBelow(dist, r).Store(skip);
        return keep.Bits() & reached;
    }

    /// Whether a circle (centre relative to the origin) can meet any run's rays.
    bool Reaches(float x, float z, float dist, float radius) const {
        for (const RaycastScratch::Run& run : _s.runs)
            if (RunReaches(run, x, z, dist, radius)) return true;
        return false;
    }

    void Consider(uint32_t primitive, const FanCullShape& shape) {
        if (!(shape.layerBit & mask)) return;
        if (shape.yMax < yLow || shape.yMin > yHigh) return;
        const float vx = shape.cx - _o.x, vz = shape.cz - _o.z;
        const float dist = std::sqrt(vx * vx + vz * vz);
        uint32_t runs = 0;  // bit r: run r can reach it (past 32 runs: all bits, try them all)
        for (size_t r = 0; r < _s.runs.size(); ++r)
            if (RunReaches(_s.runs[r], vx, vz, dist, shape.radius)) runs |= r < 32 ? 1u << r : ~0u;
        if (runs) Accept(primitive, shape, SkipBelow(Float4::Broadcast(dist), Float4::Broadcast(shape.radius)).Lane(0), runs);
    }

    /// How near the origin a ray can meet a collider whose circle has this centre
    /// distance and radius (|horizontal part| ≤ 1), less the margin.
    static Float4 SkipBelow(Float4 dist, Float4 radius) {
        return Float4::Max(dist - radius, Float4::Broadcast(0.0f)) - Float4::Broadcast(DistanceMargin);
    }

    /// A collider that passed the cheap tests, to be tested with the next Flush, unless
    /// every ray has already stopped nearer than it could be met (ReachLeft only shrinks).
    void Accept(uint32_t primitive, const FanCullShape& shape, float skipBelow, uint32_t runs) {
        if (skipBelow > _reachLeft) return;
        _s.candidates.push_back({skipBelow, primitive, runs, &shape});
    }

    /// Tests the colliders accepted since the last Flush, nearest first, so that a ray
    /// stopped by a near wall skips what lies behind it without a test. (Colliders
    /// beyond every ray's reach were dropped when accepted.)
    void Flush() {
        auto& list = _s.candidates;
        // Tens of entries, mostly in ring order already: insertion sort.
        for (size_t i = 1; i < list.size(); ++i) {
            const RaycastScratch::Candidate c = list[i];
            size_t j = i;
            for (; j > 0 && list[j - 1].skipBelow > c.skipBelow; --j) list[j] = list[j - 1];
            list[j] = c;
        }
        FindRanges();
        const size_t runs = _s.runs.size();
        for (size_t i = 0; i < list.size(); ++i) {
            const RaycastScratch::Candidate& c = list[i];
            for (size_t r = 0; r < runs; ++r) {
                if (r < 32 && !(c.runs & (1u << r))) continue;
                const int32_t* range = &_s.ranges[(i * runs + r) * 4];
                const int begin = _s.runs[r].begin;
                if (range[0] <= range[1]) TestRange(c.primitive, begin + range[0], begin + range[1], c.skipBelow);
                if (range[2] <= range[3]) TestRange(c.primitive, begin + range[2], begin + range[3], c.skipBelow);
            }
        }
        // Once per flush: within one, the blocks' own test skips the rays that stopped.
        if (!list.empty()) UpdateReachLeft();
        list.clear();
    }

    /// The farthest any ray can still hit something: its current nearest hit, or its
    /// length. Colliders beyond it cannot change a result.
    float ReachLeft() const { return _reachLeft; }

    void UpdateReachLeft() {
        const Lanes l = _lanes;
        Float4 far = Float4::Broadcast(-1.0f);
        for (const RaycastScratch::Run& run : _s.runs) {
            for (int i = run.begin & ~3; i < run.begin + run.count; i += 4) far = Float4::Max(far, Float4::Load(&l.best[i]));
        }
        float lanes[4];
        far.Store(lanes);
        _reachLeft = std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
    }

private:
    /// For every candidate of the list and every run, the rays whose azimuth lies in the
    /// candidate's footprint as seen from the origin (widened by the margin): up to two
    /// intervals of indices into the run (the footprint may straddle the run's first
    /// azimuth), stored as first0, last0, first1, last1 (empty when last < first). Four
    /// candidates at a time, lane by lane; the chains of arctangents and divisions of
    /// different candidates then overlap instead of waiting on each other.
    ///
    /// Corner azimuths are taken relative to the first corner's: a footprint not around
    /// the origin spans less than π, so none wraps; one around the origin spans at least
    /// π and gets every ray.
    void FindRanges() {
        const auto& list = _s.candidates;
        const size_t count = list.size(), runs = _s.runs.size();
        _s.ranges.resize(((count + 3) & ~size_t{3}) * runs * 4);
        const Float4 ox = Float4::Broadcast(_o.x), oz = Float4::Broadcast(_o.z), zero = Float4::Broadcast(0.0f);
        const Float4 pi = Float4::Broadcast(Simd::Pi), twoPi = Float4::Broadcast(TwoPi);
        const Float4 margin = Float4::Broadcast(AngularMargin), none = Float4::Broadcast(-1.0f);
        for (size_t g = 0; g < count; g += 4) {
            const FanCullShape* shape[4];
            for (size_t k = 0; k < 4; ++k) shape[k] = list[std::min(g + k, count - 1)].shape;
            // Corner k of the four footprints in x[k], z[k].
            Float4 x[4], z[4];
            for (int k = 0; k < 4; ++k) {
                x[k] = Float4::Load(shape[k]->fx);
                z[k] = Float4::Load(shape[k]->fz);
            }
            Float4::Transpose(x[0], x[1], x[2], x[3]);
            Float4::Transpose(z[0], z[1], z[2], z[3]);
            const Float4 centre = Simd::FastAtan2(x[0] - ox, z[0] - oz);
            Float4 lowDiff = zero, highDiff = zero;
            for (int k = 1; k < 4; ++k) {
                Float4 diff = Simd::FastAtan2(x[k] - ox, z[k] - oz) - centre;
                diff = Float4::Select(diff > pi, diff - twoPi, diff);
                diff = Float4::Select(diff < zero - pi, diff + twoPi, diff);
                lowDiff = Float4::Min(lowDiff, diff);
                highDiff = Float4::Max(highDiff, diff);
            }
            const Float4 low = centre + lowDiff - margin, high = centre + highDiff + margin, width = high - low;
            const Mask4 all = highDiff - lowDiff >= Float4::Broadcast(0.9f * Simd::Pi);
            for (size_t r = 0; r < runs; ++r) {
                const RaycastScratch::Run& run = _s.runs[r];
                const Float4 last = Float4::Broadcast(static_cast<float>(run.count - 1));
                const Float4 angle0 = Float4::Broadcast(run.angle0);
                const float step = std::fabs(run.step);
                Float4 ranges[4] = {zero, none, zero, none};
                if (step < 1e-7f) {
                    // Every ray of the run has the same azimuth.
                    ranges[1] = Float4::Select(Wrap2Pi(angle0 - low) <= width, last, none);
                } else {
                    // Measured along the run's direction of travel from its first ray.
                    const Float4 start = run.step > 0 ? Wrap2Pi(low - angle0) : Wrap2Pi(angle0 - high);
                    const Float4 span = Float4::Broadcast(static_cast<float>(run.count - 1) * step);
                    // Steps are counted with the reciprocal: its rounding (1e-7 of a step per
                    // step) is far inside the angular margin.
                    const Float4 perStep = Float4::Broadcast(1.0f / step), most = Float4::Broadcast(1e9f);
                    for (int w = 0; w < 2; ++w) {
                        const Float4 a = w == 0 ? start : start - twoPi, b = a + width;
                        // Clamped before rounding, so a huge quotient stays a plain number.
                        ranges[2 * w] = Float4::Max(zero, Ceil(Float4::Min(a * perStep, most)));
                        const Float4 i1 = Float4::Min(last, Simd::Floor(Float4::Min(b * perStep, most)));
                        ranges[2 * w + 1] = Float4::Select((b >= zero) & (a <= span), i1, none);
                    }
                }
                ranges[0] = Float4::KeepIfNot(all, ranges[0]);
                ranges[1] = Float4::Select(all, last, ranges[1]);
                ranges[3] = Float4::Select(all, none, ranges[3]);
                Float4::Transpose(ranges[0], ranges[1], ranges[2], ranges[3]);
                for (size_t k = 0; k < 4 && g + k < count; ++k) ranges[k].StoreInts(&_s.ranges[((g + k) * runs + r) * 4]);
            }
        }
    }

    /// ceil of four floats of magnitude below 2^31.
    static Float4 Ceil(Float4 x) {
        const Float4 t = Float4::Truncate(x);
        return t + Float4::KeepIf(t < x, Float4::Broadcast(1.0f));
    }
    /// Into [0, 2π), for angles of a few turns at most.
    static Float4 Wrap2Pi(Float4 x) {
        x = x - Float4::Broadcast(TwoPi) * Float4::Truncate(x * Float4::Broadcast(InverseTwoPi));
        return Float4::Select(x < Float4::Broadcast(0.0f), x + Float4::Broadcast(TwoPi), x);
    }

    static bool RunReaches(const RaycastScratch::Run& run, float x, float z, float dist, float radius) {
        if (dist - radius > run.reach) return false;
        return !run.convex || (x * run.n1x + z * run.n1z <= radius && x * run.n2x + z * run.n2z <= radius);
    }

    void TestRange(uint32_t primitive, int first, int last, float skipBelow) {
        if (primitive < _staticBoxes) {
            TestBox(_boxes[primitive], first, last, skipBelow);
        } else if (primitive < _staticCount) {
            TestTriangle(_triangles[primitive - _staticBoxes], first, last, skipBelow);
        } else {
            TestBox(_movingBoxes[primitive - _staticCount], first, last, skipBelow);
        }
    }

    // Four rays at a time from the block holding `first`. Rays around the range that
    // share its blocks are tested too: harmless, the test is exact; rays not cast here
    // have best = −1 and never take a hit. A hit records its distance, the normal of
    // the face entered and the collider, all that the results need.
    template <class BlockTest>
    void ForBlocks(int first, int last, float skipBelow, int32_t colliderId, BlockTest&& test) {
        const Lanes l = _lanes;
        const Float4 skip = Float4::Broadcast(skipBelow);
        const Float4 id = Float4::BroadcastBits(colliderId);
        for (int i = first & ~3; i <= last; i += 4) {
            const Float4 best = Float4::Load(&l.best[i]);
            if (!(best >= skip).Any()) continue;  // all four already stopped nearer
            Float4 t, nx, ny, nz;
            const Mask4 hit = test(i, best, t, nx, ny, nz);
            // Stored whether or not a lane hit: a miss or a hit is a branch the processor
            // cannot predict, dearer than the five blends.
            Float4::Select(hit, t, best).Store(&l.best[i]);
            Float4::Select(hit, id, Float4::LoadBits(&l.collider[i])).StoreBits(&l.collider[i]);
            Float4::Select(hit, nx, Float4::Load(&l.nx[i])).Store(&l.nx[i]);
            Float4::Select(hit, ny, Float4::Load(&l.ny[i])).Store(&l.ny[i]);
            Float4::Select(hit, nz, Float4::Load(&l.nz[i])).Store(&l.nz[i]);
        }
    }

    /// −1 where the ray runs along +axis, +1 elsewhere: the entered face's outward normal
    /// along that axis, as RaycastBox::EntryNormal gives it.
    static Float4 FaceSign(Float4 along) {
        return Float4::NegateIf(along > Float4::Broadcast(0.0f), Float4::Broadcast(1.0f));
    }

    void TestBox(const RaycastBox& box, int first, int last, float skipBelow) {
        const Lanes l = _lanes;
        const int32_t id = box.colliderId;
        if (box.axisAligned && flat && box.min.y < _o.y && _o.y < box.max.y) {
            // Horizontal rays inside the box's height: the y slab spans (−∞, ∞) for them
            // and never decides the entry, so the test is the x and z slabs alone, with the
            // same result as the full test.
            const Float4 lx = Float4::Broadcast(box.min.x - _o.x), hx = Float4::Broadcast(box.max.x - _o.x);
            const Float4 lz = Float4::Broadcast(box.min.z - _o.z), hz = Float4::Broadcast(box.max.z - _o.z);
            ForBlocks(first, last, skipBelow, id, [&, l](int i, Float4 best, Float4& t, Float4& nx, Float4& ny, Float4& nz) {
                const Float4 ix = Float4::Load(&l.ix[i]), iz = Float4::Load(&l.iz[i]);
                const Float4 t1x = lx * ix, t2x = hx * ix, t1z = lz * iz, t2z = hz * iz;
                const Float4 enterX = Float4::Min(t1x, t2x), enterZ = Float4::Min(t1z, t2z);
                const Mask4 byZ = enterZ > enterX;
                const Float4 tNear = Float4::Select(byZ, enterZ, enterX);
                nx = Float4::KeepIfNot(byZ, FaceSign(Float4::Load(&l.dx[i])));
                ny = Float4::Broadcast(0.0f);
                nz = Float4::KeepIf(byZ, FaceSign(Float4::Load(&l.dz[i])));
                const Float4 tFar = Float4::Min(Float4::Max(t1x, t2x), Float4::Max(t1z, t2z));
                t = tNear;
                return (tNear <= tFar) & (tNear >= Float4::Broadcast(0.0f)) & (tNear <= best);
            });
            return;
        }
        if (box.axisAligned) {
            const Float4 lx = Float4::Broadcast(box.min.x - _o.x), hx = Float4::Broadcast(box.max.x - _o.x);
            const Float4 ly = Float4::Broadcast(box.min.y - _o.y), hy = Float4::Broadcast(box.max.y - _o.y);
            const Float4 lz = Float4::Broadcast(box.min.z - _o.z), hz = Float4::Broadcast(box.max.z - _o.z);
            ForBlocks(first, last, skipBelow, id, [&, l](int i, Float4 best, Float4& t, Float4& nx, Float4& ny, Float4& nz) {
                const Float4 dx = Float4::Load(&l.dx[i]), dy = Float4::Load(&l.dy[i]), dz = Float4::Load(&l.dz[i]);
                // The y inverse is made here, not kept per ray: level fans come here only
                // for a box whose top or bottom lies at eye height.
                const Float4 ix = Float4::Load(&l.ix[i]), iy = SafeInverse(dy), iz = Float4::Load(&l.iz[i]);
                Mask4 byY, byZ;
                const Mask4 hit = Slabs(lx * ix, hx * ix, ly * iy, hy * iy, lz * iz, hz * iz, best, t, byY, byZ);
                // The slabs are the world's axes.
                nx = Float4::KeepIfNot(byY | byZ, FaceSign(dx));
                ny = Float4::KeepIf(Mask4::AndNot(byZ, byY), FaceSign(dy));
                nz = Float4::KeepIf(byZ, FaceSign(dz));
                return hit;
            });
            return;
        }
        const Vector3 p = _o - box.center;
        const Vector3 low = box.LocalLow(p), high = box.LocalHigh(p);
        const Float4 lx = Float4::Broadcast(low.x), hx = Float4::Broadcast(high.x);
        const Float4 ly = Float4::Broadcast(low.y), hy = Float4::Broadcast(high.y);
        const Float4 lz = Float4::Broadcast(low.z), hz = Float4::Broadcast(high.z);
        Float4 a[3][3];
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 3; ++c) a[k][c] = Float4::Broadcast(box.axes[k][c]);
        ForBlocks(first, last, skipBelow, id, [&, l](int i, Float4 best, Float4& t, Float4& nx, Float4& ny, Float4& nz) {
            const Float4 dx = Float4::Load(&l.dx[i]), dy = Float4::Load(&l.dy[i]), dz = Float4::Load(&l.dz[i]);
            const Float4 ax = a[0][0] * dx + a[0][1] * dy + a[0][2] * dz;
            const Float4 ay = a[1][0] * dx + a[1][1] * dy + a[1][2] * dz;
            const Float4 az = a[2][0] * dx + a[2][1] * dy + a[2][2] * dz;
            const Float4 ix = SafeInverse(ax), iy = SafeInverse(ay), iz = SafeInverse(az);
            Mask4 byY, byZ;
            const Mask4 hit = Slabs(lx * ix, hx * ix, ly * iy, hy * iy, lz * iz, hz * iz, best, t, byY, byZ);
            // The entered face's normal is ∓ the box axis of the deciding slab.
            const Float4 along = Float4::Select(byZ, az, Float4::Select(byY, ay, ax));
            const Mask4 flip = along > Float4::Broadcast(0.0f);
            nx = Float4::NegateIf(flip, Float4::Select(byZ, a[2][0], Float4::Select(byY, a[1][0], a[0][0])));
            ny = Float4::NegateIf(flip, Float4::Select(byZ, a[2][1], Float4::Select(byY, a[1][1], a[0][1])));
            nz = Float4::NegateIf(flip, Float4::Select(byZ, a[2][2], Float4::Select(byY, a[1][2], a[0][2])));
            return hit;
        });
    }

    /// The slab test on four rays. Which slab decides the entry (as RaycastBox::EntryNormal
    /// picks it: the first axis with the latest entry): y where byY and not byZ, z where
    /// byZ, x elsewhere.
    static Mask4 Slabs(Float4 t1x, Float4 t2x, Float4 t1y, Float4 t2y, Float4 t1z, Float4 t2z, Float4 best, Float4& t,
                       Mask4& byY, Mask4& byZ) {
        const Float4 ex = Float4::Min(t1x, t2x), ey = Float4::Min(t1y, t2y), ez = Float4::Min(t1z, t2z);
        byY = ey > ex;
        Float4 tNear = Float4::Select(byY, ey, ex);
        byZ = ez > tNear;
        tNear = Float4::Select(byZ, ez, tNear);
        const Float4 tFar = Float4::Min(Float4::Min(Float4::Max(t1x, t2x), Float4::Max(t1y, t2y)), Float4::Max(t1z, t2z));
        t = tNear;
        return (tNear <= tFar) & (tNear >= Float4::Broadcast(0.0f)) & (tNear <= best);
    }

    void TestTriangle(const RaycastTriangle& tri, int first, int last, float skipBelow) {
        const Lanes l = _lanes;
        using namespace RayMath;
        // Everything that depends only on the shared origin is worked out once.
        const Vector3 s = _o - tri.v0;
        const Vector3 q = Cross(s, tri.e1);
        const Float4 tq = Float4::Broadcast(Dot(tri.e2, q));
        const Float4 e1x = Float4::Broadcast(tri.e1.x), e1y = Float4::Broadcast(tri.e1.y), e1z = Float4::Broadcast(tri.e1.z);
        const Float4 e2x = Float4::Broadcast(tri.e2.x), e2y = Float4::Broadcast(tri.e2.y), e2z = Float4::Broadcast(tri.e2.z);
        const Float4 sx = Float4::Broadcast(s.x), sy = Float4::Broadcast(s.y), sz = Float4::Broadcast(s.z);
        const Float4 qx = Float4::Broadcast(q.x), qy = Float4::Broadcast(q.y), qz = Float4::Broadcast(q.z);
        const Float4 mx = Float4::Broadcast(tri.normal.x), my = Float4::Broadcast(tri.normal.y), mz = Float4::Broadcast(tri.normal.z);
        const Float4 zero = Float4::Broadcast(0.0f), one = Float4::Broadcast(1.0f);
        ForBlocks(first, last, skipBelow, tri.colliderId, [&, l](int i, Float4 best, Float4& t, Float4& nx, Float4& ny, Float4& nz) {
            const Float4 dx = Float4::Load(&l.dx[i]), dy = Float4::Load(&l.dy[i]), dz = Float4::Load(&l.dz[i]);
            const Float4 px = dy * e2z - dz * e2y, py = dz * e2x - dx * e2z, pz = dx * e2y - dy * e2x;
            const Float4 inv = one / (e1x * px + e1y * py + e1z * pz);
            const Float4 u = (sx * px + sy * py + sz * pz) * inv;
            const Float4 v = (dx * qx + dy * qy + dz * qz) * inv;
            t = tq * inv;
            // Two-sided: the normal faces the ray (RaycastTriangle::NormalFacing).
            const Mask4 away = mx * dx + my * dy + mz * dz > zero;
            nx = Float4::NegateIf(away, mx);
            ny = Float4::NegateIf(away, my);
            nz = Float4::NegateIf(away, mz);
            return (u >= zero) & (v >= zero) & (u + v <= one) & (t >= zero) & (t <= best);
        });
    }
    float _reachLeft = INFINITY;
    std::span<const RaycastBox> _boxes;
    std::span<const RaycastTriangle> _triangles;
    std::span<const RaycastBox> _movingBoxes;
    RaycastScratch& _s;
    const Lanes _lanes;  ///< valid while the scratch arrays keep their size, which they do during a fan
    const Vector3 _o;
    const uint32_t _staticBoxes, _staticCount;
};

// Room for n rays (a multiple of four) and a block of padding. The arrays only grow: the
// loader fills what a fan uses.
void ReserveScratch(RaycastScratch& s, size_t n) {
    if (s.dx.size() >= n + 4) return;
    for (auto* v : {&s.dx, &s.dy, &s.dz, &s.ix, &s.iz, &s.best, &s.nx, &s.ny, &s.nz}) v->resize(n + 4);
    s.collider.resize(n + 4);
    s.inFan.resize(n + 4);
}

// Four lanes' mask bits spread to one byte per lane (1 where the bit is set), so the
// cast flags of four rays are made without a loop: with CastOneByOne 0, CastInFan 1 and
// CastNothing 2, a lane's flag is 2 × (not valid) + (in fan).
constexpr std::array<uint32_t, 16> MakeLaneBytes() {
    std::array<uint32_t, 16> t{};
    for (int bits = 0; bits < 16; ++bits)
        for (int k = 0; k < 4; ++k) t[bits] |= static_cast<uint32_t>((bits >> k) & 1) << (8 * k);
    return t;
}
constexpr std::array<uint32_t, 16> LaneBytes = MakeLaneBytes();
static_assert(CastOneByOne == 0 && CastInFan == 1 && CastNothing == 2, "LaneBytes and InFanBits rely on these");

// Loads the fan that leads `commands` (at most `limit` rays, all SameFan as the first)
// into the scratch arrays, four rays at a time: normalised directions and their safe
// inverses exactly as CastRay::From makes them, and how each ray will be cast. The commands
// are read whole, two 16-byte rows each, turned into lanes by a transpose; the fan ends
// at the first command from another point or with another mask.
struct FanLoad {
    size_t count;     ///< commands in the fan
    float low, high;  ///< heights the fan's rays span, metres
    bool flat;        ///< every ray exactly horizontal
};

static_assert(offsetof(RaycastCommand, origin) == 0 && offsetof(RaycastCommand, direction) == 12 &&
                  offsetof(RaycastCommand, distance) == 24 && offsetof(RaycastCommand, layerMask) == 28,
              "LoadFan reads a command as origin + direction.x and direction.yz + distance + layerMask");

FanLoad LoadFan(std::span<const RaycastCommand> commands, size_t limit, RaycastScratch& s) {
    const Lanes l(s);
    size_t n = std::min(limit, commands.size());
    const RaycastCommand& first = commands[0];
    const Vector3& o = first.origin;
    const bool originOk = std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(o.z);
    const Float4 zero = Float4::Broadcast(0.0f), one = Float4::Broadcast(1.0f), none = Float4::Broadcast(-1.0f);
    const Float4 infinity = Float4::Broadcast(INFINITY), minHorizontal = Float4::Broadcast(MinHorizontalSq);
    const Float4 ax = Float4::Broadcast(o.x), ay = Float4::Broadcast(o.y), az = Float4::Broadcast(o.z);
    const Float4 aMask = Float4::BroadcastBits(static_cast<int32_t>(first.layerMask));
    Float4 rise = zero, fall = zero;  // extremes of each ray's height change dy × length
    int notFlat = 0;
    RaycastCommand staged[4];  // the last block may run past the commands: its missing lanes copy the first
    size_t i = 0;
    for (; i < n; i += 4) {
        const RaycastCommand* c = &commands[i];
        int live = 0xF;
        if (n - i < 4) {
            for (size_t k = 0; k < 4; ++k) staged[k] = i + k < n ? c[k] : first;
            c = staged;
            live = (1 << (n - i)) - 1;
        }
        Float4 ox = Float4::LoadBytes(&c[0]), oy = Float4::LoadBytes(&c[1]), oz = Float4::LoadBytes(&c[2]);
        Float4 dx = Float4::LoadBytes(&c[3]);
        Float4::Transpose(ox, oy, oz, dx);
        const auto* bytes = reinterpret_cast<const unsigned char*>(c);
        constexpr size_t Row2 = offsetof(RaycastCommand, direction) + sizeof(float);
        Float4 dy = Float4::LoadBytes(bytes + Row2), dz = Float4::LoadBytes(bytes + sizeof(RaycastCommand) + Row2);
        Float4 length = Float4::LoadBytes(bytes + 2 * sizeof(RaycastCommand) + Row2);
        Float4 mask = Float4::LoadBytes(bytes + 3 * sizeof(RaycastCommand) + Row2);
        Float4::Transpose(dy, dz, length, mask);
        // SameFan as the first: same origin (compared as floats) and mask.
        const int same = ((ox == ax) & (oy == ay) & (oz == az) & Float4::BitsEqual(mask, aMask)).Bits() & live;
        if (same != 0xF) {
            // The fan ends in this block; its other lanes become padding.
            const size_t members = static_cast<size_t>(__builtin_ctz(~same));
            n = i + members;
            const Mask4 member = Mask4::FirstLanes(static_cast<int>(members));
            dx = Float4::KeepIf(member, dx);
            dy = Float4::KeepIf(member, dy);
            dz = Float4::Select(member, dz, one);
            length = Float4::Select(member, length, none);
        }
        const Float4 lengthSq = dx * dx + dy * dy + dz * dz;
        const Mask4 unit = Float4::Abs(lengthSq - one) <= Float4::Broadcast(CastRay::UnitTolerance);
        if (unit.Bits() != 0xF) {  // usually all four are unit already: no divisions
            const Float4 norm = Float4::Sqrt(lengthSq);
            dx = Float4::Select(unit, dx, dx / norm);
            dy = Float4::Select(unit, dy, dy / norm);
            dz = Float4::Select(unit, dz, dz / norm);
        }
        dx.Store(&l.dx[i]);
        dy.Store(&l.dy[i]);
        dz.Store(&l.dz[i]);
        SafeInverse(dx).Store(&l.ix[i]);
        SafeInverse(dz).Store(&l.iz[i]);
        // No hit yet.
        zero.Store(&l.nx[i]);
        zero.Store(&l.ny[i]);
        zero.Store(&l.nz[i]);
        Mask4 valid = (lengthSq > zero) & (lengthSq < infinity) & (length > zero) & (length < infinity);
        if (!originOk) valid = zero > zero;
        const Mask4 inFan = valid & (dx * dx + dz * dz >= minHorizontal);
        // Only rays the kernel casts can take a hit from it.
        Float4::Select(inFan, length, none).Store(&l.best[i]);
        const uint32_t flags = 2 * LaneBytes[valid.Bits() ^ 0xF] + LaneBytes[inFan.Bits()];
        std::memcpy(&l.inFan[i], &flags, sizeof flags);
        // Rays cast one by one after all still count here: the range only grows. The
        // extremes of o.y + dy × length are o.y plus those of dy × length, rounding
        // being monotonic.
        const Float4 change = Float4::KeepIf(inFan, dy * length);
        rise = Float4::Max(rise, change);
        fall = Float4::Min(fall, change);
        notFlat |= (inFan & (dy != zero)).Bits();
    }
    // A block of padding after the last: the run search reads four rays from any index.
    none.Store(&l.best[i]);
    zero.Store(&l.dx[i]);
    zero.Store(&l.dy[i]);
    one.Store(&l.dz[i]);
    std::memset(&l.inFan[i], CastNothing, 4);
    float up[4], down[4];
    rise.Store(up);
    fall.Store(down);
    const float highest = std::max(std::max(up[0], up[1]), std::max(up[2], up[3]));
    const float lowest = std::min(std::min(down[0], down[1]), std::min(down[2], down[3]));
    return {n, o.y + lowest, o.y + highest, notFlat == 0};
}

// A ray's azimuth a as its unit horizontal direction (sin a, cos a).
struct Heading {
    float sin, cos;

    /// Turned by the angle whose cosine and sine these are (a positive one adds to the azimuth).
    Heading Turned(float c, float s) const { return {sin * c + cos * s, cos * c - sin * s}; }
};

Heading HeadingOf(const Lanes& l, size_t i) {
    const float h = std::sqrt(l.dx[i] * l.dx[i] + l.dz[i] * l.dz[i]);
    return {l.dx[i] / h, l.dz[i] / h};
}

// Cosine and sine of the small angles the wedge is widened by, from their series (the
// terms left out are below 1e-19).
constexpr float SmallCos(float x) { return 1 - x * x / 2 + x * x * x * x / 24; }
constexpr float SmallSin(float x) { return x - x * x * x / 6; }
// The far edge of a wedge turns from the run's last ray, which may lie up to RunTolerance
// short of where the even step puts it: widened by that as well, the wedge still holds
// every ray of the run with AngularMargin to spare.
constexpr float FarEdgeTurn = AngularMargin + RunTolerance;
// The most the wedge spans beyond the run's even sweep.
constexpr float WedgeWidening = 2 * AngularMargin + 2 * RunTolerance;

// The run's wedge from its first and last rays' headings, turned outward by the margins:
// no sine or cosine of the run's own angles is taken.
void SetWedge(RaycastScratch::Run& run, Heading firstRay, Heading lastRay) {
    const float sweep = static_cast<float>(run.count - 1) * std::fabs(run.step);
    run.convex = sweep + WedgeWidening < Simd::Pi - 1e-3f;
    if (!run.convex) return;  // culled by reach alone: no edges
    const float sign = run.step < 0 ? -1.0f : 1.0f;
    const Heading e1 = firstRay.Turned(SmallCos(AngularMargin), -sign * SmallSin(AngularMargin));
    const Heading e2 = lastRay.Turned(SmallCos(FarEdgeTurn), sign * SmallSin(FarEdgeTurn));
    // Outward normals of the two edges; the inside is where both dot products are ≤ 0.
    run.n1x = -sign * e1.cos;
    run.n1z = sign * e1.sin;
    run.n2x = sign * e2.cos;
    run.n2z = -sign * e2.sin;
}

// The headings of a convex run's wedge edges, back from its normals (see SetWedge).
Heading FirstEdge(const RaycastScratch::Run& run) {
    const float sign = run.step < 0 ? -1.0f : 1.0f;
    return {sign * run.n1z, -sign * run.n1x};
}
Heading FarEdge(const RaycastScratch::Run& run) {
    const float sign = run.step < 0 ? -1.0f : 1.0f;
    return {-sign * run.n2z, sign * run.n2x};
}

// Bit k set when ray i + k is for the kernel.
int InFanBits(const Lanes& l, size_t i) {
    uint32_t flags;
    std::memcpy(&flags, &l.inFan[i], sizeof flags);
    // Every flag is 0, 1 or 2: a lane is in the fan (CastInFan, 1) when its byte has
    // bit 0 set and bit 1 clear.
    const uint32_t one = flags & ~(flags >> 1) & 0x01010101u;
    return static_cast<int>((one | one >> 7 | one >> 14 | one >> 21) & 0xF);
}

// The longest of rays [begin, end) of the kernel's (their best is still their length),
// four at a time inside.
float LongestRay(const Lanes& l, size_t begin, size_t end) {
    float longest = 0;
    size_t k = begin;
    for (; k < end && (k & 3); ++k) longest = std::max(longest, l.best[k]);
    Float4 inside = Float4::Broadcast(longest);
    for (; k + 4 <= end; k += 4) inside = Float4::Max(inside, Float4::Load(&l.best[k]));
    for (; k < end; ++k) longest = std::max(longest, l.best[k]);
    float m[4];
    inside.Store(m);
    return std::max(std::max(std::max(m[0], m[1]), std::max(m[2], m[3])), longest);
}

// A rectangle on the ground holding every run's wedge (or its disc when it spans half a
// turn or more): the corners of the wedge's arc and the arc's points due ±x and ±z.
PlanarGrid::Area FanArea(const RaycastScratch& s, const Vector3& o) {
    PlanarGrid::Area area{o.x, o.z, o.x, o.z};
    auto include = [&](float x, float z) {
        area.minX = std::min(area.minX, x);
        area.maxX = std::max(area.maxX, x);
        area.minZ = std::min(area.minZ, z);
        area.maxZ = std::max(area.maxZ, z);
    };
    for (const RaycastScratch::Run& run : s.runs) {
        // Rounding of the sines and cosines is covered by a centimetre and a relative part.
        const float r = run.reach * (1.0f + 1e-3f) + 1e-2f;
        if (!run.convex) {
            include(o.x - r, o.z - r);
            include(o.x + r, o.z + r);
            continue;
        }
        for (const Heading& edge : {FirstEdge(run), FarEdge(run)}) include(o.x + r * edge.sin, o.z + r * edge.cos);
        // Every azimuth the wedge may span, and some more: a cardinal point taken in
        // needlessly only grows the rectangle.
        const float sweep = static_cast<float>(run.count - 1) * std::fabs(run.step) + WedgeWidening;
        const float low = run.step < 0 ? run.angle0 + AngularMargin - sweep : run.angle0 - AngularMargin;
        // Azimuth 0 is +z, π/2 is +x (a direction is (sin a, cos a)).
        const float cardinal[4][3] = {{0, 0, 1}, {Simd::Pi / 2, 1, 0}, {Simd::Pi, 0, -1}, {-Simd::Pi / 2, -1, 0}};
        for (const auto& c : cardinal)
            if (Wrap2Pi(c[0] - low) <= sweep) include(o.x + r * c[1], o.z + r * c[2]);
    }
    return area;
}

void FindRuns(RaycastScratch& s, size_t n) {
    const Lanes l(s);
    s.runs.clear();
    size_t i = 0;
    while (i < n) {
        if (l.inFan[i] != CastInFan) {
            ++i;
            continue;
        }
        const size_t begin = i;
        // The first azimuth exactly; the step is the turn from the first ray to the
        // second, its sine and cosine read off their directions (an error in the step
        // would grow along the run).
        const float angle0 = std::atan2(l.dx[i], l.dz[i]);
        const Heading first = HeadingOf(l, begin);
        float step = 0;
        size_t j = i + 1;
        if (j < n && l.inFan[j] == CastInFan) {
            const Heading second = HeadingOf(l, j);
            const float c1 = first.cos * second.cos + first.sin * second.sin;
            const float s1 = first.cos * second.sin - first.sin * second.cos;
            step = std::atan2(s1, c1);
            // A run stays under one turn, so each azimuth maps to at most one of its rays.
            const size_t maxCount = std::fabs(step) > 1e-6f
                                        ? static_cast<size_t>((TwoPi - 0.01f) / std::fabs(step)) + 1
                                        : FanCaster::MaxRays;
            ++j;
            const size_t limit = std::min(n, begin + maxCount);
            // Each next ray must point within RunTolerance of where the even step puts it.
            // The expected directions, four at a time, turn by four steps per block; their
            // drift (an ulp per turn) stays far inside the tolerance. They start from the
            // first ray's own direction turned by (c1, s1) step by step: the step's angle
            // is that turn's, so where the check lets a ray be and where the ray ranges
            // look for it agree.
            float sinA = first.sin, cosA = first.cos;
            float px[4], pz[4];
            for (size_t m = 1; m < j - begin + 4; ++m) {
                const float turnedSin = sinA * c1 + cosA * s1;
                cosA = cosA * c1 - sinA * s1;
                sinA = turnedSin;
                if (m >= j - begin) {
                    px[m - (j - begin)] = sinA;
                    pz[m - (j - begin)] = cosA;
                }
            }
            Float4 ex = Float4::Load(px), ez = Float4::Load(pz);
            const float c2 = c1 * c1 - s1 * s1, s2 = 2 * s1 * c1;
            const Float4 c4 = Float4::Broadcast(c2 * c2 - s2 * s2), s4 = Float4::Broadcast(2 * s2 * c2);
            const Float4 tolerance2 = Float4::Broadcast(std::sin(RunTolerance) * std::sin(RunTolerance));
            while (j < limit) {
                const int open = InFanBits(l, j) & (limit - j < 4 ? (1 << (limit - j)) - 1 : 0xF);
                const Float4 dx = Float4::Load(&l.dx[j]), dz = Float4::Load(&l.dz[j]);
                const Float4 cross = ex * dz - ez * dx;
                const Mask4 close = (cross * cross <= tolerance2 * (dx * dx + dz * dz)) & (ex * dx + ez * dz > Float4::Broadcast(0.0f));
                // Rays of the block that continue the run: in order from the first, each
                // one the kernel may take and pointing where the step puts it.
                const int leading = __builtin_ctz(~(close.Bits() & open));
                // The next block's address must not wait on this block's test: it is j + 4
                // unless the run ends here (a branch the processor predicts).
                if (leading < 4) {
                    j += static_cast<size_t>(leading);
                    break;
                }
                j += 4;
                const Float4 nx = ex * c4 + ez * s4;
                ez = ez * c4 - ex * s4;
                ex = nx;
            }
        }
        if (j - begin >= MinRunRays) {
            RaycastScratch::Run run{static_cast<int>(begin), static_cast<int>(j - begin), angle0, step, 0, 0, 0, 0, 0, false};
            run.reach = LongestRay(l, begin, j) + DistanceMargin;
            SetWedge(run, first, HeadingOf(l, j - 1));
            s.runs.push_back(run);
        } else {
            for (size_t k = begin; k < j; ++k) {
                l.inFan[k] = CastOneByOne;
                l.best[k] = -1;
            }
        }
        i = j;
    }
}

// One ray's result from what the kernel recorded.
RayHit FanHit(const Vector3& origin, const Lanes& l, size_t i) {
    const Vector3 normal{l.nx[i], l.ny[i], l.nz[i]};
    if (normal.x == 0 && normal.y == 0 && normal.z == 0) return RayHit{};
    const float t = l.best[i];
    return {origin + Vector3{l.dx[i], l.dy[i], l.dz[i]} * t, normal, t, l.collider[i]};
}

RayHit OneResult(const RaycastWorld& world, std::span<const RaycastCommand> fan, const Lanes& l,
                     const Vector3& origin, size_t i) {
    if (l.inFan[i] == CastOneByOne) return world.Raycast(fan[i]);
    if (l.inFan[i] != CastInFan) return RayHit{};
    return FanHit(origin, l, i);
}

// The results, four rays at a time where the four were all cast by the kernel into
// single-hit slots (the vision cones' case): the hits are put together across the lanes
// and stored whole. Same arithmetic as FanHit.
void WriteResults(const RaycastWorld& world, std::span<const RaycastCommand> fan, std::span<RayHit> results,
                  int stride, RaycastScratch& s) {
    const Lanes l(s);
    static_assert(sizeof(RayHit) == 8 * sizeof(float) && offsetof(RayHit, normal) == 3 * sizeof(float) &&
                      offsetof(RayHit, distance) == 6 * sizeof(float) && offsetof(RayHit, colliderId) == 7 * sizeof(float),
                  "the four-wide store writes RayHit as eight floats");
    const size_t n = fan.size();
    const Vector3 origin = fan[0].origin;
    const Float4 ox = Float4::Broadcast(origin.x), oy = Float4::Broadcast(origin.y), oz = Float4::Broadcast(origin.z);
    const Float4 zero = Float4::Broadcast(0.0f);
    constexpr uint32_t AllInFan = 0x01010101u * CastInFan;
    size_t i = 0;
    if (stride == 1) {
        for (; i + 4 <= n; i += 4) {
            uint32_t flags;
            std::memcpy(&flags, &l.inFan[i], sizeof flags);
            if (flags != AllInFan) {
                for (size_t k = i; k < i + 4; ++k) results[k] = OneResult(world, fan, l, origin, k);
                continue;
            }
            Float4 nx = Float4::Load(&l.nx[i]), ny = Float4::Load(&l.ny[i]), nz = Float4::Load(&l.nz[i]);
            const Mask4 hit = (nx != zero) | (ny != zero) | (nz != zero);
            const Float4 t = Float4::Load(&l.best[i]);
            Float4 px = Float4::KeepIf(hit, ox + Float4::Load(&l.dx[i]) * t);
            Float4 py = Float4::KeepIf(hit, oy + Float4::Load(&l.dy[i]) * t);
            Float4 pz = Float4::KeepIf(hit, oz + Float4::Load(&l.dz[i]) * t);
            Float4 distance = Float4::KeepIf(hit, t);
            Float4 id = Float4::Select(hit, Float4::LoadBits(&l.collider[i]), Float4::BroadcastBits(RayHit::NoCollider));
            Float4::Transpose(px, py, pz, nx);
            Float4::Transpose(ny, nz, distance, id);
            auto* out = reinterpret_cast<unsigned char*>(&results[i]);
            px.StoreBytes(out + 0);
            ny.StoreBytes(out + 16);
            py.StoreBytes(out + 32);
            nz.StoreBytes(out + 48);
            pz.StoreBytes(out + 64);
            distance.StoreBytes(out + 80);
            nx.StoreBytes(out + 96);
            id.StoreBytes(out + 112);
        }
    }
    for (; i < n; ++i) {
        RayHit* slots = &results[i * static_cast<size_t>(stride)];
        for (int k = 1; k < stride; ++k) slots[k] = RayHit{};
        slots[0] = OneResult(world, fan, l, origin, i);
    }
}

// The fan after this one most likely has as many rays as this one: its commands are
// asked for once this fan is loaded, while this fan's tests keep the processor busy,
// and the results it will write once this fan's are written. Met cold without this,
// they cost a third of a fan's time.
void PrefetchNextCommands(std::span<const RaycastCommand> commands, size_t n) {
    const size_t next = std::min(commands.size(), 2 * n);
    if (next > n) PrefetchLines(commands.subspan(n, next - n));
}
void PrefetchNextResults(std::span<RayHit> results, size_t n, int stride) {
    const size_t begin = n * static_cast<size_t>(stride), end = std::min(results.size(), 2 * begin);
    if (end > begin) PrefetchLinesForWrite(results.subspan(begin, end - begin));
}

}  // namespace

size_t FanCaster::FanLength(std::span<const RaycastCommand> commands, int hitsPerCommand) {
    const size_t limit = std::min(commands.size(), MaxRays);
    if (limit == 0) return 0;
    // SameFan with the first command's fields held in registers.
    const RaycastCommand& a = commands[0];
    const bool anyMaxHits = hitsPerCommand <= 1;
    if (!anyMaxHits && a.maxHits > 1) return 1;
    const float x = a.origin.x, y = a.origin.y, z = a.origin.z;
    const uint32_t mask = a.layerMask;
    size_t j = 1;
    for (; j < limit; ++j) {
        const RaycastCommand& b = commands[j];
        if (!(b.origin.x == x && b.origin.y == y && b.origin.z == z && b.layerMask == mask && (anyMaxHits || b.maxHits <= 1)))
            break;
    }
    return j;
}

size_t FanCaster::CastLeadingFan(const RaycastWorld& world, std::span<const RaycastCommand> commands,
                                 std::span<RayHit> results, int stride, RaycastScratch& s, bool& cast) {
    cast = false;
    if (commands.empty()) return 0;
    // Lone rays, the common case outside fans, are told apart without loading anything.
    if (commands.size() < MinRays || !SameFan(commands[0], commands[MinRays - 1], stride))
        return FanLength(commands, stride);
    const size_t limit = stride > 1 ? FanLength(commands, stride) : std::min(commands.size(), MaxRays);
    ReserveScratch(s, (limit + 3) & ~size_t{3});
    const FanLoad height = LoadFan(commands, limit, s);
    const size_t n = height.count;
    if (n < MinRays) return n;
    cast = true;
    const std::span<const RaycastCommand> fan = commands.first(n);
    FindRuns(s, n);
    PrefetchNextCommands(commands, n);
    const Vector3 origin = fan[0].origin;

    if (!s.runs.empty()) {
        FanKernel kernel(world._boxes, world._triangles, world._movingBoxes, s, origin);
        kernel.mask = fan[0].layerMask;
        float reach = 0;
        for (const RaycastScratch::Run& run : s.runs) reach = std::max(reach, run.reach);
        kernel.flat = height.flat;
        kernel.yLow = height.low - DistanceMargin;
        kernel.yHigh = height.high + DistanceMargin;

        const uint32_t staticCount = world.StaticCount();
        if (s.world != &world || s.worldVersion != world.Version() || s.seen.size() != staticCount) {
            s.seen.assign(staticCount, 0);
            s.query = 0;
            s.world = &world;
            s.worldVersion = world.Version();
        }
        if (++s.query == 0) {
            std::fill(s.seen.begin(), s.seen.end(), 0);
            s.query = 1;
        }
        const uint32_t query = s.query;
        s.candidates.clear();
        for (uint32_t slot = 0; slot < world._movingBoxes.size(); ++slot) {
            if (world._movingActive[slot]) kernel.Consider(staticCount + slot, world._movingShapes[slot]);
        }
        kernel.UpdateReachLeft();
        const PlanarGrid::Entries& entries = world._grid.GetEntries();
        world._grid.ForEachCellNear(
            origin.x, origin.z, reach, FanArea(s, origin),
            [&](float ringDistance) {
                // Test what the nearer rings brought; go on only while some ray can
                // still reach the next ring.
                kernel.Flush();
                return ringDistance - 1e-3f <= kernel.ReachLeft();  // a millimetre for rounding at cell edges
            },
            [&](float cx, float cz, float halfDiagonal) {
                const float x = cx - origin.x, z = cz - origin.z;
                return kernel.Reaches(x, z, std::sqrt(x * x + z * z), halfDiagonal);
            },
            [&](uint32_t begin, uint32_t end) {
                float skip[4];
                uint32_t runs[4];
                for (uint32_t k = begin; k < end; k += 4) {
                    const PlanarGrid::EntryBlock& block = entries.blocks[k / 4];
                    if (block.yMax[0] < kernel.yLow) break;  // this block and the rest are below the fan
                    for (int bits = kernel.Cull4(block, skip, runs); bits; bits &= bits - 1) {
                        const int lane = __builtin_ctz(bits);
                        const uint32_t primitive = block.shape[lane];
                        if (s.seen[primitive] == query) continue;
                        s.seen[primitive] = query;
                        // Its footprint and collider are read only when the ring is flushed:
                        // fetched now, they are in cache by then.
                        PrefetchLine(&world._staticShapes[primitive]);
                        world.PrefetchPrimitive(primitive);
                        kernel.Accept(primitive, world._staticShapes[primitive], skip[lane], runs[lane]);
                    }
                }
            });
        kernel.Flush();
    }

    WriteResults(world, fan, results, stride, s);
    PrefetchNextResults(results, n, stride);
    return n;
}

}  // namespace ef
