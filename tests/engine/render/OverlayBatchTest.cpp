/*
 * Checks the CPU side of 2D drawing: how quads are gathered into draw commands, and how a texture
 * tracks the pixels that changed. The batch merges only neighbouring quads with the same state,
 * because reordering them would change what covers what. The texture keeps one dirty rectangle,
 * which TakeDirty returns and resets.
 */
#include <gtest/gtest.h>

#include "engine/render/OverlayBatch.h"

using namespace ef;

TEST(OverlayBatch, JoinsRunsOfSameTextureAndScissorOnly) {
    auto atlas = std::make_shared<Texture>(8, 8);
    OverlayBatch batch;
    batch.AddQuad({0, 0}, {10, 10}, Color::White());          // white
    batch.AddQuad({0, 0}, {10, 10}, Color::Red());            // white again: joins
    batch.AddQuad({0, 0}, {5, 5}, Color::White(), atlas);     // new texture
    batch.AddQuad({5, 5}, {9, 9}, Color::White(), atlas);     // joins
    batch.AddQuad({0, 0}, {5, 5}, Color::White(), atlas, {0, 0}, {1, 1}, OverlayBatch::Scissor{0, 0, 4, 4});
    batch.AddQuad({0, 0}, {5, 5}, Color::White());            // back to white: a new run, order kept
    // The six quads form runs of 12, 12, 6 and 6 vertices: two white, two atlas, one clipped
    // atlas, one white.
    ASSERT_EQ(batch.Commands().size(), 4u);
    EXPECT_EQ(batch.Commands()[0].vertexCount, 12u);
    EXPECT_EQ(batch.Commands()[0].texture, Texture::White());
    EXPECT_EQ(batch.Commands()[1].firstVertex, 12u);
    EXPECT_EQ(batch.Commands()[1].vertexCount, 12u);
    EXPECT_TRUE(batch.Commands()[2].scissor.has_value());
    EXPECT_EQ(batch.Commands()[3].texture, Texture::White());
    EXPECT_EQ(batch.Vertices().size(), 36u);
    batch.Clear();
    EXPECT_TRUE(batch.Empty());
}

TEST(OverlayBatch, QuadIsUprightAndPartialTrianglesAreDropped) {
    OverlayBatch batch;
    batch.AddQuad({0, 0}, {10, 20}, Color::White(), nullptr, {0.25f, 0.5f}, {0.75f, 1.0f});
    // The bottom-left corner on screen samples the bottom-left of the image region.
    const auto& v = batch.Vertices();
    EXPECT_EQ(v[0].position, Vector2(0, 0));
    // Image rows run downward, so the lower screen corner takes the larger v, 1.0, and the upper
    // corner takes 0.5.
    EXPECT_EQ(v[0].uv, Vector2(0.25f, 1.0f));
    EXPECT_EQ(v[2].position, Vector2(10, 20));
    EXPECT_EQ(v[2].uv, Vector2(0.75f, 0.5f));
    OverlayBatch::Vertex two[2];
    batch.AddTriangles(two);
    EXPECT_EQ(batch.Vertices().size(), 6u);
}

TEST(Texture, SubRectangleUpdatesAreClippedAndTracked) {
    Texture tex(4, 4);
    EXPECT_EQ(tex.TakeDirty().w, 4);  // new: everything
    EXPECT_TRUE(tex.Dirty().Empty());
    const std::uint8_t red[4 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    // The block covers x and y from 3 to 4, but the last valid coordinate is 3, so one of its four
    // pixels is written.
    tex.SetPixels(3, 3, 2, 2, red);  // only (3,3) lies inside
    EXPECT_EQ(tex.GetPixel(3, 3), Color(1, 0, 0, 1));
    EXPECT_EQ(tex.GetPixel(2, 3), Color::Clear());
    tex.SetPixels(0, 0, 1, 1, red);
    // The changes at (3, 3) and (0, 0) are at opposite corners, so the rectangle around both spans
    // the whole 4 by 4 texture, untouched pixels included.
    Texture::Region d = tex.TakeDirty();  // one rectangle around both changes
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(d.w, 4);
    EXPECT_EQ(d.h, 4);
    tex.SetPixels(10, 10, 2, 2, red);  // fully outside: nothing to upload
    EXPECT_TRUE(tex.Dirty().Empty());
}
