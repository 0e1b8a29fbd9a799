#include <random>

#include <gtest/gtest.h>

#include "game/octopus/RingStripMesh.h"

using game::RingStripMesh;
using ef::Vector3;

namespace {

std::vector<Vector3> Ring(int n, Vector3 centre, float radius, float twist) {
    std::vector<Vector3> ring;
    for (int i = 0; i < n; ++i) {
        float a = twist + 6.2831853f * i / n;
        ring.push_back(centre + Vector3(std::cos(a) * radius, std::sin(a) * radius, 0));
    }
    return ring;
}

/// The triangles of `full` (one list, the strip's order) whose column `sides` puts in
/// `submesh`, in the same order.
std::vector<uint32_t> ColumnsOf(const std::vector<uint32_t>& full, const std::vector<uint8_t>& sides, int submesh) {
    std::vector<uint32_t> out;
    for (size_t q = 0; q * 6 < full.size(); ++q)
        if (sides[q % sides.size()] == submesh) out.insert(out.end(), full.begin() + q * 6, full.begin() + q * 6 + 6);
    return out;
}

/// An upright ring across the z axis, as the game's cross-sections are: point 0 on top,
/// running round and ending with a copy of the first so the tube closes.
std::vector<Vector3> UprightRing(int segments, float z) {
    std::vector<Vector3> ring;
    for (int i = 0; i <= segments; ++i) {
        float a = 6.2831853f * i / segments;
        ring.push_back({std::sin(a) * 0.3f, 0.4f + std::cos(a) * 0.3f, z});
    }
    return ring;
}

}  // namespace

TEST(RingStripMesh, LayoutOfThreePointRings) {
    RingStripMesh strip;
    strip.Reset(3, false);
    for (int r = 0; r < 4; ++r) strip.AppendRing(Ring(3, {0, 0, float(r)}, 0.5f, 0));
    strip.Update();
    EXPECT_EQ(strip.Vertices().size(), 12u);
    ASSERT_EQ(strip.Indices().size(), 3u * 2 * 6);
    // Row 0, column 0: (v, v + N, v + 1) and (v + 1, v + N, v + N + 1) with N = 3.
    std::vector<uint32_t> first(strip.Indices().begin(), strip.Indices().begin() + 6);
    EXPECT_EQ(first, (std::vector<uint32_t>{0, 3, 1, 1, 3, 4}));
    RingStripMesh flipped;
    flipped.Reset(3, true);
    for (int r = 0; r < 2; ++r) flipped.AppendRing(Ring(3, {0, 0, float(r)}, 0.5f, 0));
    flipped.Update();
    std::vector<uint32_t> f(flipped.Indices().begin(), flipped.Indices().begin() + 6);
    EXPECT_EQ(f, (std::vector<uint32_t>{1, 3, 0, 4, 3, 1}));
}

// The in-place update must give exactly the arrays of a full rebuild, bit for bit,
// through any mix of growth and pull-back: the submeshes together hold the full list's
// triangles, each in the submesh of its column, in the full list's order.
TEST(RingStripMesh, IncrementalUpdatesEqualFullRebuildOnARandomWalk) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> step(-0.3f, 0.6f);
    const std::vector<uint8_t> sides = {0, 0, 1, 1, 1, 0, 0};  // seven columns of eight points
    for (bool flip : {false, true}) {
        RingStripMesh strip;
        strip.Reset(8, flip, sides);
        ASSERT_EQ(strip.SubmeshCount(), 2);
        Vector3 head(0);
        strip.AppendRing(Ring(8, head, 0.3f, 0));
        for (int i = 0; i < 600; ++i) {
            int action = rng() % 10;
            if (action < 6 || strip.RingCount() < 3) {
                head += Vector3(step(rng), step(rng) * 0.2f, std::abs(step(rng)) + 0.05f);
                strip.AppendRing(Ring(8, head, 0.3f, i * 0.1f));
            } else if (action < 9) {
                strip.RemoveLastRing();
            } else {
                // Replace the live ring, as the generator does every step.
                strip.RemoveLastRing();
                strip.AppendRing(Ring(8, head + Vector3(0.01f, 0, 0.02f), 0.3f, i * 0.1f));
            }
            if (i % 3 == 0 || action >= 6) strip.Update();
            std::vector<uint32_t> indices;
            std::vector<Vector3> normals;
            strip.Update();
            RingStripMesh::BuildFull(strip.Vertices(), 8, flip, indices, normals);
            for (int sub = 0; sub < 2; ++sub)
                ASSERT_EQ(strip.Indices(sub), ColumnsOf(indices, sides, sub)) << "step " << i << " submesh " << sub;
            ASSERT_EQ(strip.Normals().size(), normals.size());
            for (size_t v = 0; v < normals.size(); ++v)
                ASSERT_EQ(strip.Normals()[v], normals[v]) << "step " << i << " vertex " << v;
        }
    }
}

TEST(RingStripMesh, TheLowerColumnsOfAnUprightRingAreTheUndersideAndLevelOnesTheUpperSide) {
    using S = std::vector<uint8_t>;
    const uint8_t U = RingStripMesh::UpperSide, D = RingStripMesh::Underside;
    // Ten segments: columns 2 and 7, the flanks, straddle the middle height and show the belly.
    EXPECT_EQ(RingStripMesh::SidesOf(UprightRing(10, 0)), (S{U, U, D, D, D, D, D, D, U, U}));
    EXPECT_EQ(RingStripMesh::SidesOf(UprightRing(4, 0)), (S{U, D, D, U}));
    // An arch (no underside at all) and a flat ribbon are all upper side.
    EXPECT_EQ(RingStripMesh::SidesOf(std::vector<Vector3>{{-0.2f, 0, 0}, {0, 0.2f, 0}, {0.2f, 0, 0}}), (S{U, U}));
    EXPECT_EQ(RingStripMesh::SidesOf(std::vector<Vector3>{{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}), (S{U, U}));
    EXPECT_TRUE(RingStripMesh::SidesOf(std::vector<Vector3>{{0, 0, 0}}).empty());

    // A column map of the wrong length or naming a third submesh is not trusted: one submesh.
    RingStripMesh strip;
    strip.Reset(4, false, S{0, 1});
    EXPECT_EQ(strip.SubmeshCount(), 1);
    strip.Reset(4, false, S{0, 2, 1});
    EXPECT_EQ(strip.SubmeshCount(), 1);
}

// Through growth and pull-back every underside quad lies at or below the tube's axis and
// every upper one above it, and no triangle is lost or doubled.
TEST(RingStripMesh, EachSideKeepsItsTrianglesWhileTheStripGrowsAndShrinks) {
    RingStripMesh strip;
    strip.Reset(11, false, RingStripMesh::SidesOf(UprightRing(10, 0)));
    auto check = [&](const char* when) {
        strip.Update();
        const auto& v = strip.Vertices();
        size_t triangles = 0;
        for (int sub = 0; sub < 2; ++sub) {
            const auto& list = strip.Indices(sub);
            triangles += list.size() / 3;
            // Each quad's two triangles lie side by side in its submesh: judge the quad.
            for (size_t t = 0; t + 5 < list.size(); t += 6) {
                float y = 0;
                for (size_t k = 0; k < 6; ++k) y += v[list[t + k]].y / 6;
                if (sub == RingStripMesh::Underside) ASSERT_LE(y, 0.4f + 1e-5f) << when;
                else ASSERT_GT(y, 0.4f) << when;
            }
        }
        EXPECT_EQ(triangles, static_cast<size_t>(strip.RingCount() - 1) * 10 * 2) << when;
    };
    for (int r = 0; r < 6; ++r) strip.AppendRing(UprightRing(10, r * 0.3f));
    check("grown");
    strip.RemoveLastRing();
    strip.RemoveLastRing();
    check("pulled back");
    strip.AppendRing(UprightRing(10, 1.0f));
    check("grown again");
    while (strip.RingCount() > 1) strip.RemoveLastRing();
    check("back to the base ring");
    EXPECT_TRUE(strip.Indices(0).empty() && strip.Indices(1).empty());
}
