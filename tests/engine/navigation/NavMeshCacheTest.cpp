/*
 * Exercises NavMesh::LoadOrBake, which bakes and writes a cache file on the first call and reads
 * it back while geometry and settings still match. The tests follow two result fields: FromCache
 * tells which way the mesh came, and Message stays empty on a plain cache hit but is filled when
 * an existing file had to be replaced or a new one could not be written. Loaded and baked meshes
 * are compared through the paths they give. The fixture hands each test its own file path, and a
 * test must load once to fill it before it can look at reuse.
 */
#include "NavTestLevels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace ef {
namespace {

using namespace navtest;
namespace fs = std::filesystem;

class NavMeshCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep parallel runs from reading each other's cache, which
        // would upset the FromCache checks.
        _folder = fs::temp_directory_path() /
                  ("eightfold_nav_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        // Clearing first matters because a process id can come round again, and a leftover file
        // would turn the expected first bake into a load.
        fs::remove_all(_folder);
        _file = _folder / "levels" / "level.navcache"; // the folder does not exist yet
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path _folder;
    fs::path _file;
};

// The straight line of each pair runs through the origin, where WallLevel has its wall, so the
// paths have to turn and their corners say something about the mesh. Results are compared by
// index, so the order is fixed.
std::vector<NavPath> SamplePaths(NavMesh& mesh)
{
    NavMeshQuery query(mesh);
    return {query.FindPath({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}),
            query.FindPath({-9.0f, 0.0f, 9.0f}, {9.0f, 0.0f, -9.0f}),
            query.FindPath({7.0f, 0.0f, 1.0f}, {-7.0f, 0.0f, -1.0f})};
}

TEST_F(NavMeshCacheTest, SecondLoadReadsTheFileAndGivesTheSamePaths)
{
    const NavMeshInput input = WallLevel();
    const NavMeshBakeResult first = NavMesh::LoadOrBake(input, {}, _file);
    ASSERT_TRUE(first) << first.Message;
    EXPECT_FALSE(first.FromCache);
    // Also shows that the missing parent folders were created on the way.
    ASSERT_TRUE(fs::exists(_file));

    const NavMeshBakeResult second = NavMesh::LoadOrBake(input, {}, _file);
    ASSERT_TRUE(second) << second.Message;
    EXPECT_TRUE(second.FromCache);
    EXPECT_TRUE(second.Message.empty()) << second.Message;

    EXPECT_EQ(second.Mesh->PolygonCount(), first.Mesh->PolygonCount());
    const auto baked = SamplePaths(*first.Mesh);
    const auto loaded = SamplePaths(*second.Mesh);
    for (std::size_t i = 0; i < baked.size(); ++i) {
        EXPECT_EQ(loaded[i].Status, baked[i].Status) << "path " << i;
        // Corners are compared exactly, without a tolerance: a loaded mesh has to reproduce the
        // same floats as the baked one.
        EXPECT_EQ(loaded[i].Corners, baked[i].Corners) << "path " << i;
    }
    // The loaded mesh takes obstacles like a baked one.
    EXPECT_FALSE(second.Mesh->AddBoxObstacle({0.0f, 0.5f, -3.0f}, {1.0f, 0.5f, 1.0f}).IsNone());
    // Adding an obstacle leaves the mesh uncut until this call, so the query has to come after it.
    second.Mesh->UpdateObstacles();
    NavMeshQuery query(*second.Mesh);
    query.SetSearchExtents({0.05f, 1.0f, 0.05f});
    EXPECT_FALSE(query.FindNearestPoint({0.0f, 0.0f, -3.0f}).has_value());
}

// Change receives the file as well as the inputs, so one suite covers both a cache that no longer
// fits and one that is damaged.
struct StaleCache {
    const char* Name;
    std::function<void(NavMeshInput&, NavMeshBuildSettings&, const fs::path&)> Change;
};

// WithParamInterface is used because NavMeshCacheTest already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class NavMeshCacheRebuilds : public NavMeshCacheTest, public testing::WithParamInterface<StaleCache> {};

TEST_P(NavMeshCacheRebuilds, WhenTheFileNoLongerMatches)
{
    NavMeshInput input = WallLevel();
    NavMeshBuildSettings settings;
    // Fills the cache, so that the next load has a file to turn down.
    ASSERT_TRUE(NavMesh::LoadOrBake(input, settings, _file));

    GetParam().Change(input, settings, _file);
    const NavMeshBakeResult rebuilt = NavMesh::LoadOrBake(input, settings, _file);

    ASSERT_TRUE(rebuilt) << rebuilt.Message;
    EXPECT_FALSE(rebuilt.FromCache);
    // The load succeeds and still has something to say, so a non-empty message does not mean
    // failure.
    EXPECT_FALSE(rebuilt.Message.empty());
    // The rewritten file now matches.
    EXPECT_TRUE(NavMesh::LoadOrBake(input, settings, _file).FromCache);
}

// fromEnd counts back from the end of the file, with 1 as the last byte. The file must hold at
// least that many bytes.
void FlipByte(const fs::path& file, std::size_t fromEnd)
{
    // Opening for both reading and writing keeps the existing content; output mode alone would
    // truncate the file.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(-static_cast<std::streamoff>(fromEnd), std::ios::end);
    char c = 0;
    f.get(c);
    // Reading moved the position on by one, so it is set back to overwrite the same byte. A file
    // stream also needs a seek between a read and a write.
    f.seekp(-static_cast<std::streamoff>(fromEnd), std::ios::end);
    // XOR with a non-zero constant changes the byte whatever its value was.
    f.put(static_cast<char>(c ^ 0x5a));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshCacheRebuilds,
    testing::Values(
        StaleCache{"WallMoved",
                   [](NavMeshInput& in, NavMeshBuildSettings&, const fs::path&) {
                       for (std::size_t i = 8; i < in.Vertices.size(); ++i) { // past the floor's corners
                           in.Vertices[i].z += 1.0f;
                       }
                   }},
        StaleCache{"BoxAdded",
                   [](NavMeshInput& in, NavMeshBuildSettings&, const fs::path&) {
                       in.AddObstacleBox({-8.0f, 0.5f, -8.0f}, {0.5f, 0.5f, 0.5f});
                   }},
        StaleCache{"AgentRadiusChanged",
                   [](NavMeshInput&, NavMeshBuildSettings& s, const fs::path&) { s.AgentRadius = 0.4f; }},
        StaleCache{"ByteFlipped",
                   [](NavMeshInput&, NavMeshBuildSettings&, const fs::path& f) { FlipByte(f, 100); }},
        StaleCache{"Truncated",
                   [](NavMeshInput&, NavMeshBuildSettings&, const fs::path& f) {
                       fs::resize_file(f, fs::file_size(f) / 2);
                   }},
        StaleCache{"NotACache",
                   [](NavMeshInput&, NavMeshBuildSettings&, const fs::path& f) { std::ofstream(f) << "hello"; }}),
    [](const testing::TestParamInfo<StaleCache>& info) { return std::string(info.param.Name); });

TEST_F(NavMeshCacheTest, ChangedGeometryGivesTheNewPaths)
{
    ASSERT_TRUE(NavMesh::LoadOrBake(WallLevel(), {}, _file));
    // Same file but other geometry, so the walled mesh stored there must not be returned.
    const NavMeshBakeResult open = NavMesh::LoadOrBake(OpenFloor(), {}, _file);
    ASSERT_TRUE(open);
    ASSERT_FALSE(open.FromCache);

    NavMeshQuery query(*open.Mesh);
    const NavPath path = query.FindPath({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(path.Corners.size(), 2u) << "the wall of the old cache is still there";
}

TEST_F(NavMeshCacheTest, UnwritableCacheStillGivesAMesh)
{
    fs::create_directories(_folder);
    // A regular file stands where the cache path needs a folder. Unlike a permission bit, this
    // stops the write for a privileged user too.
    std::ofstream(_folder / "file") << "a file where a folder should be";
    const NavMeshBakeResult result = NavMesh::LoadOrBake(OpenFloor(), {}, _folder / "file" / "level.navcache");
    // The result counts as good because the mesh was baked; the failed write shows only in
    // Message.
    ASSERT_TRUE(result);
    EXPECT_FALSE(result.FromCache);
    EXPECT_NE(result.Message.find("Could not"), std::string::npos) << result.Message;
}

} // namespace
} // namespace ef
