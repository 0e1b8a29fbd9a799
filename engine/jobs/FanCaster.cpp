#include "engine/jobs/FanCaster.h"

#include <algorithm>
#include <cmath>

#include "engine/jobs/Float4.h"
#include "engine/jobs/RaycastWorld.h"

namespace ef {

namespace {

constexpr float TwoPi = 6.28318530717958648f;
// A ray joins a run when its azimuth is within this of where an even step puts it.
constexpr float RunTolerance = 5e-4f;
// Angular margin around a collider's footprint. It covers the run tolerance, the error
// of the fast arctangent on the ray and on the corners (2e-5 each) and rounding, with
// room to spare; at 0.5 rays per degree it adds at most one ray on either side.
constexpr float AngularMargin = 1e-3f;
// Margin in metres on the height range and reach of the fan.
constexpr float DistanceMargin = 1e-4f;
// Rays whose horizontal part is shorter than this (within ~0.06° of vertical) have no
// usable azimuth and are cast one by one.
constexpr float MinHorizontalSq = 1e-6f;
constexpr size_t MinRunRays = 4;

enum : uint8_t { CastOneByOne = 0, CastInFan = 1, CastNothing = 2 };

float WrapPi(float x) { return std::remainder(x, TwoPi); }     // into [−π, π]
float Wrap2Pi(float x) { return x - TwoPi * std::floor(x / TwoPi); }  // into [0, 2π]

Float4 SafeInverse(Float4 d) {
    const Float4 tiny = Float4::Broadcast(RayMath::TinyComponent);
    return Float4::Broadcast(1.0f) / Float4::Select(Float4::Abs(d) < tiny, tiny, d);
}

class FanKernel {
public:
    FanKernel(std::span<const RaycastBox> boxes, std::span<const RaycastTriangle> triangles,
              std::span<const RaycastBox> movingBoxes, RaycastScratch& s, const Vector3& origin)
        : _boxes(boxes), _triangles(triangles), _movingBoxes(movingBoxes), _s(s), _o(origin),
          _staticBoxes(static_cast<uint32_t>(boxes.size())),
          _staticCount(static_cast<uint32_t>(boxes.size() + triangles.size())) {}

    float reach = 0, yLow = 0, yHigh = 0;
    uint32_t mask = 0;

    void Consider(uint32_t primitive, const FanCullShape& shape) {
        if (!(shape.layerBit & mask)) return;
        if (shape.yMax < yLow || shape.yMin > yHigh) return;
        const float vx = shape.cx - _o.x, vz = shape.cz - _o.z;
        const float dist = std::sqrt(vx * vx + vz * vz);
        const float nearest = dist - shape.radius;
        if (nearest > reach) return;
        // No ray can hit it before this distance (|horizontal part| ≤ 1): rays that
        // already hit something nearer skip it.
        const float skipBelow = std::max(nearest, 0.0f) - DistanceMargin;

        // The footprint's angular interval as seen from the origin: corner azimuths
        // relative to the centre's. A footprint around the origin spans at least π.
        const Float4 corners = Simd::FastAtan2(Float4::Load(shape.fx) - Float4::Broadcast(_o.x),
                                               Float4::Load(shape.fz) - Float4::Broadcast(_o.z));
        const float centre = Simd::FastAtan2(vx, vz);
        Float4 diff = corners - Float4::Broadcast(centre);
        diff = Float4::Select(diff > Float4::Broadcast(Simd::Pi), diff - Float4::Broadcast(TwoPi), diff);
        diff = Float4::Select(diff < Float4::Broadcast(-Simd::Pi), diff + Float4::Broadcast(TwoPi), diff);
        float d[4];
        diff.Store(d);
        const float lowDiff = std::min({d[0], d[1], d[2], d[3]});
        const float highDiff = std::max({d[0], d[1], d[2], d[3]});
        const bool all = highDiff - lowDiff >= 0.9f * Simd::Pi;
        const float low = centre + lowDiff - AngularMargin;
        const float high = centre + highDiff + AngularMargin;

        for (const RaycastScratch::Run& run : _s.runs) {
            ForRanges(run, low, high, all, [&](int first, int last) { TestRange(primitive, first, last, skipBelow); });
        }
    }

private:
    /// Calls fn(first, last) (inclusive ray indices) for the rays of `run` whose azimuth
    /// lies in [low, high] (radians, high − low < 2π), or for the whole run.
    template <class Fn>
    static void ForRanges(const RaycastScratch::Run& run, float low, float high, bool all, Fn&& fn) {
        const int last = run.begin + run.count - 1;
        if (all) {
            fn(run.begin, last);
            return;
        }
        const float width = high - low;
        const float step = std::fabs(run.step);
        if (step < 1e-7f) {
            // Every ray of the run has the same azimuth.
            if (Wrap2Pi(run.angle0 - low) <= width) fn(run.begin, last);
            return;
        }
        // Measure along the run's direction of travel from its first ray.
        const float start = run.step > 0 ? Wrap2Pi(low - run.angle0) : Wrap2Pi(run.angle0 - high);
        const float span = static_cast<float>(run.count - 1) * step;
        for (float a : {start, start - TwoPi}) {
            const float b = a + width;
            if (b < 0 || a > span) continue;
            const int i0 = std::max(0, static_cast<int>(std::ceil(a / step)));
            const int i1 = std::min(run.count - 1, static_cast<int>(std::floor(b / step)));
            if (i0 <= i1) fn(run.begin + i0, run.begin + i1);
        }
    }

    void TestRange(uint32_t primitive, int first, int last, float skipBelow) {
        if (primitive < _staticBoxes) {
            TestBox(_boxes[primitive], primitive, first, last, skipBelow);
        } else if (primitive < _staticCount) {
            TestTriangle(_triangles[primitive - _staticBoxes], primitive, first, last, skipBelow);
        } else {
            TestBox(_movingBoxes[primitive - _staticCount], primitive, first, last, skipBelow);
        }
    }

    // Four rays at a time from the block holding `first`. Rays around the range that
    // share its blocks are tested too: harmless, the test is exact; rays not cast here
    // have best = −1 and never take a hit.
    template <class BlockTest>
    void ForBlocks(int first, int last, float skipBelow, int32_t primitive, BlockTest&& test) {
        const Float4 skip = Float4::Broadcast(skipBelow);
        const Float4 id = Float4::BroadcastBits(primitive);
        for (int i = first & ~3; i <= last; i += 4) {
            const Float4 best = Float4::Load(&_s.best[i]);
            if (!(best >= skip).Any()) continue;  // all four already stopped nearer
            Float4 t;
            const Mask4 hit = test(i, best, t);
            if (!hit.Any()) continue;
            Float4::Select(hit, t, best).Store(&_s.best[i]);
            Float4::Select(hit, id, Float4::LoadBits(&_s.hit[i])).StoreBits(&_s.hit[i]);
        }
    }

    void TestBox(const RaycastBox& box, uint32_t primitive, int first, int last, float skipBelow) {
        const auto id = static_cast<int32_t>(primitive);
        if (box.axisAligned) {
            const Float4 lx = Float4::Broadcast(box.min.x - _o.x), hx = Float4::Broadcast(box.max.x - _o.x);
            const Float4 ly = Float4::Broadcast(box.min.y - _o.y), hy = Float4::Broadcast(box.max.y - _o.y);
            const Float4 lz = Float4::Broadcast(box.min.z - _o.z), hz = Float4::Broadcast(box.max.z - _o.z);
            ForBlocks(first, last, skipBelow, id, [&](int i, Float4 best, Float4& t) {
                const Float4 ix = Float4::Load(&_s.ix[i]), iy = Float4::Load(&_s.iy[i]), iz = Float4::Load(&_s.iz[i]);
                return Slabs(lx * ix, hx * ix, ly * iy, hy * iy, lz * iz, hz * iz, best, t);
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
        ForBlocks(first, last, skipBelow, id, [&](int i, Float4 best, Float4& t) {
            const Float4 dx = Float4::Load(&_s.dx[i]), dy = Float4::Load(&_s.dy[i]), dz = Float4::Load(&_s.dz[i]);
            const Float4 ix = SafeInverse(a[0][0] * dx + a[0][1] * dy + a[0][2] * dz);
            const Float4 iy = SafeInverse(a[1][0] * dx + a[1][1] * dy + a[1][2] * dz);
            const Float4 iz = SafeInverse(a[2][0] * dx + a[2][1] * dy + a[2][2] * dz);
            return Slabs(lx * ix, hx * ix, ly * iy, hy * iy, lz * iz, hz * iz, best, t);
        });
    }

    static Mask4 Slabs(Float4 t1x, Float4 t2x, Float4 t1y, Float4 t2y, Float4 t1z, Float4 t2z, Float4 best,
                       Float4& t) {
        const Float4 tNear = Float4::Max(Float4::Max(Float4::Min(t1x, t2x), Float4::Min(t1y, t2y)), Float4::Min(t1z, t2z));
        const Float4 tFar = Float4::Min(Float4::Min(Float4::Max(t1x, t2x), Float4::Max(t1y, t2y)), Float4::Max(t1z, t2z));
        t = tNear;
        return (tNear <= tFar) & (tNear >= Float4::Broadcast(0.0f)) & (tNear <= best);
    }

    void TestTriangle(const RaycastTriangle& tri, uint32_t primitive, int first, int last, float skipBelow) {
        using namespace RayMath;
        // Everything that depends only on the shared origin is worked out once.
        const Vector3 s = _o - tri.v0;
        const Vector3 q = Cross(s, tri.e1);
        const Float4 tq = Float4::Broadcast(Dot(tri.e2, q));
        const Float4 e1x = Float4::Broadcast(tri.e1.x), e1y = Float4::Broadcast(tri.e1.y), e1z = Float4::Broadcast(tri.e1.z);
        const Float4 e2x = Float4::Broadcast(tri.e2.x), e2y = Float4::Broadcast(tri.e2.y), e2z = Float4::Broadcast(tri.e2.z);
        const Float4 sx = Float4::Broadcast(s.x), sy = Float4::Broadcast(s.y), sz = Float4::Broadcast(s.z);
        const Float4 qx = Float4::Broadcast(q.x), qy = Float4::Broadcast(q.y), qz = Float4::Broadcast(q.z);
        const Float4 zero = Float4::Broadcast(0.0f), one = Float4::Broadcast(1.0f);
        ForBlocks(first, last, skipBelow, static_cast<int32_t>(primitive), [&](int i, Float4 best, Float4& t) {
            const Float4 dx = Float4::Load(&_s.dx[i]), dy = Float4::Load(&_s.dy[i]), dz = Float4::Load(&_s.dz[i]);
            const Float4 px = dy * e2z - dz * e2y, py = dz * e2x - dx * e2z, pz = dx * e2y - dy * e2x;
            const Float4 inv = one / (e1x * px + e1y * py + e1z * pz);
            const Float4 u = (sx * px + sy * py + sz * pz) * inv;
            const Float4 v = (dx * qx + dy * qy + dz * qz) * inv;
            t = tq * inv;
            return (u >= zero) & (v >= zero) & (u + v <= one) & (t >= zero) & (t <= best);
        });
    }

    std::span<const RaycastBox> _boxes;
    std::span<const RaycastTriangle> _triangles;
    std::span<const RaycastBox> _movingBoxes;
    RaycastScratch& _s;
    const Vector3 _o;
    const uint32_t _staticBoxes, _staticCount;
};

void ResizeScratch(RaycastScratch& s, size_t n) {
    for (auto* v : {&s.dx, &s.dy, &s.dz, &s.ix, &s.iy, &s.iz, &s.best, &s.angle}) v->resize(n);
    s.hit.resize(n);
    s.inFan.resize(n);
}

void FindRuns(RaycastScratch& s, size_t n) {
    s.runs.clear();
    size_t i = 0;
    while (i < n) {
        if (s.inFan[i] != CastInFan) {
            ++i;
            continue;
        }
        const size_t begin = i;
        // The first two azimuths exactly: an error in the step would grow along the run.
        const float angle0 = std::atan2(s.dx[i], s.dz[i]);
        float step = 0;
        size_t j = i + 1;
        if (j < n && s.inFan[j] == CastInFan) {
            step = WrapPi(std::atan2(s.dx[j], s.dz[j]) - angle0);
            // A run stays under one turn, so each azimuth maps to at most one of its rays.
            const size_t maxCount = std::fabs(step) > 1e-6f
                                        ? static_cast<size_t>((TwoPi - 0.01f) / std::fabs(step)) + 1
                                        : FanCaster::MaxRays;
            ++j;
            while (j < n && s.inFan[j] == CastInFan && j - begin < maxCount) {
                const float expected = angle0 + static_cast<float>(j - begin) * step;
                if (std::fabs(WrapPi(s.angle[j] - expected)) > RunTolerance) break;
                ++j;
            }
        }
        if (j - begin >= MinRunRays) {
            s.runs.push_back({static_cast<int>(begin), static_cast<int>(j - begin), angle0, step});
        } else {
            for (size_t k = begin; k < j; ++k) {
                s.inFan[k] = CastOneByOne;
                s.best[k] = -1;
            }
        }
        i = j;
    }
}

}  // namespace

void FanCaster::Cast(const RaycastWorld& world, std::span<const RaycastCommand> fan, std::span<RaycastHit> results,
                     int stride, RaycastScratch& s) {
    const size_t n = fan.size();
    const size_t padded = (n + 3) & ~size_t{3};
    ResizeScratch(s, padded);
    const Vector3 origin = fan[0].origin;

    float reach = 0, yLow = origin.y, yHigh = origin.y;
    for (size_t i = 0; i < padded; ++i) {
        Ray ray;
        if (i >= n || !Ray::From(fan[i], ray)) {
            // Padding, or a ray that can hit nothing: inert lanes.
            s.dx[i] = s.dy[i] = 0;
            s.dz[i] = 1;
            s.ix[i] = s.iy[i] = s.iz[i] = 1;
            s.best[i] = -1;
            s.hit[i] = -1;
            s.inFan[i] = CastNothing;
            continue;
        }
        s.dx[i] = ray.direction.x;
        s.dy[i] = ray.direction.y;
        s.dz[i] = ray.direction.z;
        s.ix[i] = ray.inverseDirection.x;
        s.iy[i] = ray.inverseDirection.y;
        s.iz[i] = ray.inverseDirection.z;
        s.hit[i] = -1;
        if (ray.direction.x * ray.direction.x + ray.direction.z * ray.direction.z < MinHorizontalSq) {
            s.best[i] = -1;
            s.inFan[i] = CastOneByOne;
            continue;
        }
        s.best[i] = ray.length;
        s.inFan[i] = CastInFan;
        reach = std::max(reach, ray.length);
        const float rise = ray.direction.y * ray.length;
        yLow = std::min(yLow, origin.y + rise);
        yHigh = std::max(yHigh, origin.y + rise);
    }
    for (size_t i = 0; i < padded; i += 4) {
        Simd::FastAtan2(Float4::Load(&s.dx[i]), Float4::Load(&s.dz[i])).Store(&s.angle[i]);
    }
    FindRuns(s, n);

    if (!s.runs.empty()) {
        FanKernel kernel(world._boxes, world._triangles, world._movingBoxes, s, origin);
        kernel.mask = fan[0].layerMask;
        kernel.reach = reach + DistanceMargin;
        kernel.yLow = yLow - DistanceMargin;
        kernel.yHigh = yHigh + DistanceMargin;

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
        world._grid.ForEachNear(origin.x, origin.z, kernel.reach, [&](uint32_t primitive) {
            if (s.seen[primitive] == query) return;
            s.seen[primitive] = query;
            kernel.Consider(primitive, world._staticShapes[primitive]);
        });
        for (uint32_t slot = 0; slot < world._movingBoxes.size(); ++slot) {
            if (world._movingActive[slot]) kernel.Consider(staticCount + slot, world._movingShapes[slot]);
        }
    }

    for (size_t i = 0; i < n; ++i) {
        std::span<RaycastHit> slots = results.subspan(i * static_cast<size_t>(stride), static_cast<size_t>(stride));
        for (RaycastHit& slot : slots) slot = RaycastHit{};
        if (s.inFan[i] == CastOneByOne) {
            slots[0] = world.Raycast(fan[i]);
        } else if (s.inFan[i] == CastInFan && s.hit[i] >= 0) {
            const Ray ray{origin, {s.dx[i], s.dy[i], s.dz[i]}, {s.ix[i], s.iy[i], s.iz[i]}, fan[i].distance};
            world.FillHit(static_cast<uint32_t>(s.hit[i]), ray, s.best[i], slots[0]);
        }
    }
}

}  // namespace ef
