/*
 * Checks how mesh data reaches the render backend and whether the geometry itself is sound. The
 * update tests change a mesh, draw it through a null backend and read that frame's counters, which
 * show whether buffers were created, updated or left alone. The geometry tests need no backend:
 * they compare normals, bounds and winding with values worked out from the vertices.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/render/NullRenderBackend.h"

using namespace ef;

namespace {
// Each ring is three vertices in a row along x, one unit further in z than the ring before, so
// ring r starts at index 3r. Changing z0 moves the strip but keeps its size.
std::vector<Vector3> Strip(int rings, float z0) {
    std::vector<Vector3> v;
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < 3; ++i) v.push_back({float(i), 0, z0 + r});
    return v;
}
// Joins neighbouring rings with two quads of six indices each. Four rings have three gaps, which
// gives 36 indices or 12 triangles, with 11 as the highest index.
std::vector<std::uint32_t> StripIndices(int rings) {
    std::vector<std::uint32_t> t;
    // Adding one to r rather than subtracting one from rings keeps the unsigned comparison right
    // for zero rings, where a subtraction would wrap round to a huge count.
    for (std::uint32_t r = 0; r + 1 < std::uint32_t(rings); ++r)
        for (std::uint32_t x = 0; x < 2; ++x) {
            const std::uint32_t v = r * 3 + x;
            t.insert(t.end(), {v, v + 3, v + 1, v + 1, v + 3, v + 4});
        }
    return t;
}
}  // namespace

TEST(MeshUpdates, SameSizeUpdatesInPlaceAndGrowthReallocatesRarely) {
    NullRenderBackend backend;
    Mesh mesh("Tentacle");
    // The counters are read per frame, so a change to the mesh shows up only in the first call
    // after it.
    auto frame = [&] {
        backend.BeginFrame({100, 100});
        backend.DrawMesh(mesh, 0, Matrix4(1));
        backend.EndFrame();
        return backend.FrameStats();
    };
    mesh.SetVertices(Strip(4, 0));
    mesh.SetTriangles(std::span<const std::uint32_t>(StripIndices(4)));
    EXPECT_EQ(frame().meshBuffersCreated, 1);

    // Moved every frame, same size: copied into the existing buffers.
    for (int i = 1; i <= 5; ++i) {
        mesh.SetVertices(Strip(4, float(i)));
        RenderStats s = frame();
        EXPECT_EQ(s.meshBuffersCreated, 0);
        EXPECT_EQ(s.meshBuffersUpdated, 1);
    }
    // Unchanged: nothing to do.
    EXPECT_EQ(frame().meshBuffersUpdated, 0);
    // Shrinking fits; growing past the room reallocates with headroom, so the next
    // small growth fits again.
    mesh.SetTriangles(std::span<const std::uint32_t>(StripIndices(3)));
    // When shrinking, indices go first, and when growing, vertices go first, so no index points
    // past the vertices in between. Four rings of indices reach vertex 11, while three rings have
    // only vertices 0 to 8.
    mesh.SetVertices(Strip(3, 0));
    EXPECT_EQ(frame().meshBuffersCreated, 0);
    mesh.SetVertices(Strip(6, 0));
    mesh.SetTriangles(std::span<const std::uint32_t>(StripIndices(6)));
    EXPECT_EQ(frame().meshBuffersCreated, 1);
    mesh.SetVertices(Strip(7, 0));
    mesh.SetTriangles(std::span<const std::uint32_t>(StripIndices(7)));
    RenderStats s = frame();
    EXPECT_EQ(s.meshBuffersCreated, 0);
    EXPECT_EQ(s.meshBuffersUpdated, 1);
    // Seven rings have six gaps, with two quads or four triangles in each.
    EXPECT_EQ(s.triangles, 6 * 4);
}

// The tentacle's way: two submeshes that grow at their ends, each replaced from where it
// changed; both draw from the one buffer, and a bad index in either tail is caught.
TEST(MeshUpdates, TailUpdatesOfTwoSubmeshesDrawBothAndCatchABadTail) {
    NullRenderBackend backend;
    Mesh mesh("Tentacle");
    auto triangles = [&](int submesh) {
        backend.BeginFrame({100, 100});
        backend.DrawMesh(mesh, submesh, Matrix4(1));
        backend.EndFrame();
        return backend.FrameStats().triangles;
    };
    std::vector<Vector3> v = Strip(4, 0);
    std::vector<Vector3> n(v.size(), Vector3(0, 1, 0));
    // The 36 indices are split unevenly: top takes the first quad, 2 triangles, and bottom the
    // other 30 indices, 10 triangles.
    std::vector<std::uint32_t> all = StripIndices(4), top(all.begin(), all.begin() + 6), bottom(all.begin() + 6, all.end());
    const Mesh::IndexTail first[] = {{top, 0}, {bottom, 0}};
    mesh.UpdateTail(v, n, first, 0);
    ASSERT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(triangles(0), 2);
    EXPECT_EQ(triangles(1), static_cast<std::int64_t>(bottom.size() / 3));

    // Growth keeps each list's head and takes the new tail.
    bottom.insert(bottom.end(), {6, 9, 7});
    // The number beside each list is where its change starts. For top that is its end, so nothing
    // is new; for bottom it is 30 of 33, just the added triangle. Passing v.size() likewise marks
    // the vertices as unchanged.
    const Mesh::IndexTail grown[] = {{top, top.size()}, {bottom, bottom.size() - 3}};
    mesh.UpdateTail(v, n, grown, v.size());
    EXPECT_EQ(mesh.GetTriangles(1), bottom);
    EXPECT_TRUE(mesh.IndicesValid());

    // The mesh has 12 vertices, so 99 is out of range, and it sits in the last three indices,
    // inside the tail that is sent again.
    bottom.back() = 99;
    const Mesh::IndexTail bad[] = {{top, top.size()}, {bottom, bottom.size() - 3}};
    mesh.UpdateTail(v, n, bad, v.size());
    EXPECT_FALSE(mesh.IndicesValid());
    EXPECT_EQ(triangles(0), 0) << "a mesh with a bad index is not drawn at all";
}

TEST(MeshUpdates, BadIndicesAreSkippedNotRead) {
    NullRenderBackend backend;
    Mesh mesh("Broken");
    mesh.SetVertices(Strip(2, 0));
    const std::uint32_t bad[] = {0, 1, 99};
    mesh.SetTriangles(std::span<const std::uint32_t>(bad));
    backend.BeginFrame({1, 1});
    backend.DrawMesh(mesh, 0, Matrix4(1));
    backend.EndFrame();
    EXPECT_EQ(backend.FrameStats().drawCalls, 0);
    // Attributes of the wrong length are dropped rather than read past their end.
    const Vector3 two[2] = {};
    mesh.SetNormals(two);
    EXPECT_TRUE(mesh.GetNormals().empty());
}

TEST(MeshData, BoundsFollowVerticesAndNormalsFaceTheFront) {
    Mesh mesh;
    // One triangle clockwise as seen from −Z (a camera looking along +Z): its front
    // faces that camera.
    const Vector3 tri[] = {{0, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    mesh.SetVertices(tri);
    const std::uint32_t idx[] = {0, 1, 2};
    mesh.SetTriangles(std::span<const std::uint32_t>(idx));
    mesh.RecalculateNormals();
    // The edges from the first vertex are (1, -2, 0) and (-1, -2, 0). Their cross product is (0,
    // 0, -4), which normalizes to the expected value.
    EXPECT_EQ(mesh.GetNormals()[0], Vector3(0, 0, -1));
    EXPECT_EQ(mesh.GetBounds().Min(), Vector3(-1, -1, 0));
    EXPECT_EQ(mesh.GetBounds().Max(), Vector3(1, 1, 0));
}

TEST(MeshPrimitivesShape, EveryPrimitiveFacesOutwardWithConsistentWinding) {
    const std::pair<const char*, std::shared_ptr<Mesh>> cases[] = {
        {"Box", MeshPrimitives::Box({2, 1, 3})},  {"Sphere", MeshPrimitives::Sphere()},
        {"Capsule", MeshPrimitives::Capsule()},   {"Cylinder", MeshPrimitives::Cylinder()},
        {"Plane", MeshPrimitives::Plane()},       {"Quad", MeshPrimitives::Quad()},
    };
    for (auto& [name, mesh] : cases) {
        ASSERT_TRUE(mesh->IndicesValid()) << name;
        const auto& v = mesh->GetVertices();
        const auto& n = mesh->GetNormals();
        const auto& t = mesh->GetTriangles();
        int inward = 0, windingMismatch = 0;
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            if (glm::length(face) < 1e-6f) continue;  // degenerate at the poles
            const Vector3 centroid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            // The three vertex normals are summed because on curved shapes none of them need match
            // the face exactly; the sum only has to lie on the same side as the winding.
            if (glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0) ++windingMismatch;
            const bool flat = std::string(name) == "Plane" || std::string(name) == "Quad";
            // For a convex solid around the origin, the centroid of a face points outward. Plane
            // and Quad pass through the origin, so their dot product would be zero and count as
            // inward.
            if (!flat && glm::dot(face, centroid) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << name;
        EXPECT_EQ(windingMismatch, 0) << name;
    }
    EXPECT_EQ(MeshPrimitives::Quad()->GetNormals()[0], Vector3(0, 0, -1));
    EXPECT_EQ(MeshPrimitives::Plane()->GetNormals()[0], Vector3(0, 1, 0));
    EXPECT_EQ(MeshPrimitives::Box({2, 1, 3})->GetBounds().Size(), Vector3(2, 1, 3));
    // The second argument is the full height with the round ends included.
    EXPECT_NEAR(MeshPrimitives::Capsule(0.5f, 2)->GetBounds().Size().y, 2, 1e-5f);
}
