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
// through any mix of growth and pull-back.
TEST(RingStripMesh, IncrementalUpdatesEqualFullRebuildOnARandomWalk) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> step(-0.3f, 0.6f);
    for (bool flip : {false, true}) {
        RingStripMesh strip;
        strip.Reset(8, flip);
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
            ASSERT_EQ(strip.Indices(), indices) << "step " << i;
            ASSERT_EQ(strip.Normals().size(), normals.size());
            for (size_t v = 0; v < normals.size(); ++v)
                ASSERT_EQ(strip.Normals()[v], normals[v]) << "step " << i << " vertex " << v;
        }
    }
}
