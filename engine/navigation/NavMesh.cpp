/*
 * Turns level triangles and solid boxes into a tiled Detour navigation mesh, then recarves it as
 * obstacles come and go. Bake checks its input, sorts the triangles into square tiles, voxelises
 * them one by one into tile-cache layers and hands the layer bytes to Assemble, which fills a tile
 * cache and builds the mesh polygons from it. LoadOrBake tries a stored result first and bakes
 * when that yields nothing. Adding or removing an obstacle only queues a request with the tile
 * cache; the polygons change when UpdateObstacles runs. Impl owns the cache, the mesh and the
 * helper objects the cache points to.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

namespace ef {

// Vertex arrays and single points are passed on as the address of their first x, so any padding in
// glm::vec3 would shift each later coordinate.
static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "Recast reads vertex arrays as packed floats");

namespace {

// Polygon flag bit that query filters test; a polygon whose flags are 0 matches no Detour filter
// and so cannot be walked.
constexpr unsigned short WalkFlag = 0x01;
constexpr unsigned char GroundArea = 0;
constexpr int MaxVertsPerPoly = 6; // what the tile cache's polygon builder supports
// Recast rounds a surface's height up to the next voxel boundary, and a floor at a round height
// (y = 0 on a level built on a metre grid) lands a hair above a boundary, so a whole voxel up:
// agents would hover a cell height above the floor. The voxel grid starts this many cells lower,
// so heights within 1% of a cell above a boundary stay on it; others still round up.
constexpr float HeightRoundingSlack = 0.99f;

// Layers are kept uncompressed: a level's cache is a few hundred kilobytes at most, and rebuilding
// a tile after an obstacle change then skips a decompression step.
class PassThroughCompressor final : public dtTileCacheCompressor {
public:
    // Detour sizes the layer buffer from this, so the stored data is the header plus exactly the
    // raw grid bytes. Assemble relies on that when it checks a layer's size.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }

    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override
    {
        // The capacity belongs to the caller's buffer, so it is tested before the copy; a failure
        // here makes dtBuildTileCacheLayer, and with it the tile, fail.
        if (bufferSize > maxCompressedSize) {
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        }
        std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }

    // Mirror of compress: Detour calls it whenever it rebuilds a tile, so the bytes must come back
    // in exactly the layout compress received.
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override
    {
        if (compressedSize > maxBufferSize) {
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        }
        std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Every polygon the tile cache makes from walkable voxels is plain walkable ground.
class GroundMeshProcess final : public dtTileCacheMeshProcess {
public:
    // Runs for each tile layer Detour turns into polygons, both in Assemble and after obstacle
    // changes, so rebuilt tiles get the same flags as the first build.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override
    {
        for (int i = 0; i < params->polyCount; ++i) {
            // Read before the next line overwrites the area: the tile cache's own walkable marker
            // is replaced by GroundArea, and the walkability survives only in the flags.
            const bool walkable = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA;
            polyAreas[i] = GroundArea;
            polyFlags[i] = walkable ? WalkFlag : 0;
        }
    }
};

// Collects Recast's error messages so a failed bake can say what went wrong.
class BakeContext final : public rcContext {
public:
    // Passing true turns logging on; without it rcContext would not forward messages to doLog and
    // Errors would stay empty.
    BakeContext() : rcContext(true) {}
    std::string Errors;

protected:
    // Keeps errors and drops progress and warnings. Several messages are joined in order, so "a"
    // followed by "b" reads "a; b". Bake puts the text in its result when a tile fails.
    void doLog(const rcLogCategory category, const char* msg, const int len) override
    {
        if (category != RC_LOG_ERROR) {
            return;
        }
        if (!Errors.empty()) {
            Errors += "; ";
        }
        Errors.append(msg, static_cast<std::size_t>(len));
    }
};

// These deleters pair each Recast allocation with its own free function, so the early returns in
// BakeTile release whatever has been built so far.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactHeightfieldDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Rejects NaN and infinity in any component; either would turn into a meaningless cell number once
// converted to an integer.
bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int BorderCells(const NavMeshBuildSettings& s)
{
    // The walkable radius plus a few cells, so that erosion near a tile edge sees its neighbours.
    return static_cast<int>(std::ceil(s.AgentRadius / s.CellSize)) + 3;
}

// Returns an empty string when the settings are usable, otherwise the first problem found. The
// cell sizes come first because BorderCells divides by CellSize further down.
std::string ValidateSettings(const NavMeshBuildSettings& s)
{
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (!positive(s.CellSize) || !positive(s.CellHeight)) {
        return "CellSize and CellHeight must be positive metres";
    }
    if (!nonNegative(s.AgentRadius) || !positive(s.AgentHeight) || !nonNegative(s.AgentMaxClimb)) {
        return "AgentRadius and AgentMaxClimb must be at least 0 and AgentHeight positive, in metres";
    }
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(s.AgentMaxSlope >= 0.0f && s.AgentMaxSlope < 90.0f)) {
        return "AgentMaxSlope must be in degrees from 0 to below 90";
    }
    if (!nonNegative(s.EdgeMaxError)) {
        return "EdgeMaxError must be at least 0 cells";
    }
    // A tile's layer, border included, is at most 255 cells wide.
    const int maxTileSize = std::min(200, 255 - 2 * BorderCells(s));
    if (s.TileSize < 8 || s.TileSize > maxTileSize) {
        return "TileSize must be from 8 to " + std::to_string(maxTileSize) + " cells with this agent radius and cell size";
    }
    // A tile-cache obstacle reference keeps the slot number in 16 bits, hence the upper limit.
    if (s.MaxObstacles < 1 || s.MaxObstacles > 65535) {
        return "MaxObstacles must be from 1 to 65535";
    }
    return {};
}

// Returns an empty string for usable input, otherwise the first problem. Empty input passes here;
// Bake turns it away with its own message.
std::string ValidateInput(const NavMeshInput& input)
{
    if (input.Indices.size() % 3 != 0) {
        return "the index count " + std::to_string(input.Indices.size()) + " is not a multiple of 3";
    }
    // Recast counts vertices with int and indexes their floats at three per vertex, so the count
    // times 3 must still fit an int.
    if (input.Vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3)) {
        return "too many vertices";
    }
    for (std::size_t i = 0; i < input.Vertices.size(); ++i) {
        if (!Finite(input.Vertices[i])) {
            return "vertex " + std::to_string(i) + " is not a finite position";
        }
    }
    for (std::size_t i = 0; i < input.Indices.size(); ++i) {
        // Checked before anything reads through the indices, since the bounds loop and Recast look
        // vertices up without a range test. Index 7 is reported as belonging to triangle 2.
        if (input.Indices[i] >= input.Vertices.size()) {
            return "index " + std::to_string(i) + " (triangle " + std::to_string(i / 3) + ") refers to vertex " +
                   std::to_string(input.Indices[i]) + " but there are " + std::to_string(input.Vertices.size()) +
                   " vertices";
        }
    }
    for (std::size_t i = 0; i < input.Boxes.size(); ++i) {
        const NavMeshBox& box = input.Boxes[i];
        // The length is measured on a plain vector of the four components. A rotation near zero
        // length cannot be normalised, which Bake and BoxFootprint both do; any other finite
        // length is accepted.
        const glm::vec4 q(box.Rotation.x, box.Rotation.y, box.Rotation.z, box.Rotation.w);
        if (!Finite(box.Centre) || !Finite(box.HalfExtents) || box.HalfExtents.x < 0.0f || box.HalfExtents.y < 0.0f ||
            box.HalfExtents.z < 0.0f || !std::isfinite(glm::length(q)) || glm::length(q) < 1e-6f) {
            return "box " + std::to_string(i) + " needs a finite centre, half extents of at least 0 and a rotation";
        }
    }
    return {};
}

// The floor-plane shadow of an obstacle box: a convex polygon plus its height range.
struct Footprint {
    std::vector<float> Verts; // x, y, z per corner, as rcMarkConvexPolyArea wants them
    float MinX, MinZ, MaxX, MaxZ;
    float MinY, MaxY;
};

// Projects the box's eight rotated corners onto the floor plane and keeps their convex hull, so a
// tilted box blocks its whole shadow over its full height range.
Footprint BoxFootprint(const NavMeshBox& box, float cellHeight)
{
    const glm::quat rotation = glm::normalize(box.Rotation);
    std::array<glm::vec2, 8> points;
    Footprint fp{};
    // The ranges start inverted, so the first corner sets both ends.
    fp.MinX = fp.MinZ = fp.MinY = std::numeric_limits<float>::max();
    fp.MaxX = fp.MaxZ = fp.MaxY = std::numeric_limits<float>::lowest();
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the sign on x, y and z, which visits the eight corners once:
        // i = 5 gives (+1, -1, +1).
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        const glm::vec3 c = box.Centre + rotation * (sign * box.HalfExtents);
        points[i] = {c.x, c.z};
        fp.MinX = std::min(fp.MinX, c.x);
        fp.MaxX = std::max(fp.MaxX, c.x);
        fp.MinZ = std::min(fp.MinZ, c.z);
        fp.MaxZ = std::max(fp.MaxZ, c.z);
        fp.MinY = std::min(fp.MinY, c.y);
        fp.MaxY = std::max(fp.MaxY, c.y);
    }
    // The top surface lands up to one voxel above the box's true top.
    fp.MaxY += cellHeight;

    // Convex hull (monotone chain) of the eight projected corners.
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Twice the signed area of the triangle o, a, b: positive for a left turn in the x, z plane,
    // zero when the points are in line or coincide.
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::array<glm::vec2, 16> hull;
    int k = 0;
    for (int i = 0; i < 8; ++i) {
        // Popping on zero as well removes repeats and points along an edge. An upright box needs
        // this, because its top and bottom corners project onto the same four points, each
        // appearing twice in the sorted list.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The way back starts at the second-last point, as the last is already on the hull. The bound
    // lower keeps this pass from popping points of the first one.
    for (int i = 6, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The last hull point repeats the first and is left out. An upright box ends with k = 5 and so
    // yields 4 corners. The y written here is a filler, since Recast takes the height range as
    // separate arguments.
    for (int i = 0; i < k - 1; ++i) {
        fp.Verts.insert(fp.Verts.end(), {hull[i].x, fp.MinY, hull[i].y});
    }
    return fp;
}

// Everything the per-tile rasteriser reads, prepared once per bake.
struct BakeGeometry {
    NavMeshInput Soup;          // the input triangles plus the obstacle boxes as triangles
    std::vector<Footprint> Footprints;
    glm::vec3 Min{0.0f}, Max{0.0f};
};

struct TileGrid {
    int TilesX = 0, TilesZ = 0;
    float TileWorldSize = 0.0f;
};

// Counts the tiles needed to cover the bounds, rounding up. A 10 m side with 0.25 m cells is 40
// cells; with TileSize 32 that makes 2 tiles of 8 m. Bake and Assemble both call it with the same
// bounds and settings, so tile coordinates written by one are valid in the other.
TileGrid ComputeGrid(const NavMeshBuildSettings& s, glm::vec3 min, glm::vec3 max)
{
    TileGrid grid;
    // A level with no extent along an axis still gets one cell, and therefore one tile.
    const int cellsX = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / s.CellSize)));
    const int cellsZ = std::max(1, static_cast<int>(std::ceil((max.z - min.z) / s.CellSize)));
    grid.TilesX = (cellsX + s.TileSize - 1) / s.TileSize;
    grid.TilesZ = (cellsZ + s.TileSize - 1) / s.TileSize;
    grid.TileWorldSize = static_cast<float>(s.TileSize) * s.CellSize;
    return grid;
}

rcConfig BaseConfig(const NavMeshBuildSettings& s)
{
    rcConfig cfg{};
    cfg.cs = s.CellSize;
    cfg.ch = s.CellHeight;
    cfg.walkableSlopeAngle = s.AgentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / s.CellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.AgentMaxClimb / s.CellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / s.CellSize));
    cfg.maxSimplificationError = s.EdgeMaxError;
    cfg.maxVertsPerPoly = MaxVertsPerPoly;
    cfg.tileSize = s.TileSize;
    cfg.borderSize = BorderCells(s);
    // A tile is voxelised with its border on both sides; the layer builder cuts the border off
    // again.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    return cfg;
}

// Voxelises one tile and appends its tile-cache layers (one per walkable storey) to `layers`.
bool BakeTile(BakeContext& ctx, const rcConfig& base, const BakeGeometry& geometry, const TileGrid& grid,
              const std::vector<int>& tileTris, int tx, int tz, PassThroughCompressor& compressor,
              std::vector<std::vector<std::uint8_t>>& layers)
{
    rcConfig cfg = base;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = geometry.Min.x + static_cast<float>(tx) * grid.TileWorldSize - border;
    // With 0.2 m cells and a floor at 0, the grid starts at -0.198. The floor lies 0.99 cells up,
    // rounds to 1 and ends at 0.002 instead of a full cell too high.
    cfg.bmin[1] = geometry.Min.y - HeightRoundingSlack * cfg.ch;
    cfg.bmin[2] = geometry.Min.z + static_cast<float>(tz) * grid.TileWorldSize - border;
    cfg.bmax[0] = geometry.Min.x + static_cast<float>(tx + 1) * grid.TileWorldSize + border;
    cfg.bmax[1] = geometry.Max.y;
    cfg.bmax[2] = geometry.Min.z + static_cast<float>(tz + 1) * grid.TileWorldSize + border;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return false;
    }
    // Needs at least one vertex, which holds because Bake returns early when there are neither
    // triangles nor boxes.
    const float* verts = &geometry.Soup.Vertices[0].x;
    const int vertCount = static_cast<int>(geometry.Soup.Vertices.size());
    const int triCount = static_cast<int>(tileTris.size() / 3);
    if (triCount > 0) {
        // Triangles start as unwalkable, and the next call marks those whose slope is within the
        // limit. Steeper ones are still rasterised, so they block movement and head room.
        std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_NULL_AREA);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, tileTris.data(), triCount, areas.data());
        if (!rcRasterizeTriangles(&ctx, verts, vertCount, tileTris.data(), areas.data(), triCount, *solid,
                                  cfg.walkableClimb)) {
            return false;
        }
    }
    // The order matters: this filter makes low steps within the climb height walkable, and if it
    // ran after the ledge filter it could mark spans walkable that the ledge filter had just
    // cleared.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return false;
    }
    // The compact field holds all that later steps read, so the solid one is released now to lower
    // peak memory.
    solid.reset();

    // Obstacle boxes are carved before erosion so agents keep their radius away from them too,
    // and so no island is left on top of a box.
    for (const Footprint& fp : geometry.Footprints) {
        // Compared with the tile bounds including the border: a box just outside the tile still
        // has to erode the cells inside it.
        if (fp.MaxX < cfg.bmin[0] || fp.MinX > cfg.bmax[0] || fp.MaxZ < cfg.bmin[2] || fp.MinZ > cfg.bmax[2]) {
            continue;
        }
        rcMarkConvexPolyArea(&ctx, fp.Verts.data(), static_cast<int>(fp.Verts.size() / 3), fp.MinY, fp.MaxY,
                             RC_NULL_AREA, *chf);
    }
    // Erosion also eats inward from the outer rim of the voxel field. The border is 3 cells wider
    // than the radius, so that false edge stays out of the tile itself.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        return false;
    }

    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> layerSet(rcAllocHeightfieldLayerSet());
    if (!layerSet || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layerSet)) {
        return false;
    }
    // Storeys above one another become separate layers that share tx and ty and differ in tlayer;
    // Detour's ty is the tile's z here.
    for (int i = 0; i < layerSet->nlayers; ++i) {
        const rcHeightfieldLayer& layer = layerSet->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);

        unsigned char* data = nullptr;
        int dataSize = 0;
        // Writes the aligned header followed by the heights, areas and connections into a buffer
        // from dtAlloc, which the caller must release with dtFree once it is copied.
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data,
                                                 &dataSize))) {
            return false;
        }
        layers.emplace_back(data, data + dataSize);
        dtFree(data);
    }
    return true;
}

} // namespace

struct NavMesh::Impl {
    NavMeshBuildSettings Settings;
    glm::vec3 BoundsMin{0.0f};
    glm::vec3 BoundsMax{0.0f};
    PassThroughCompressor Compressor;
    // The cache keeps the addresses of Compressor, Alloc and MeshProcess, so Impl must stay in
    // place once Assemble has initialised the cache.
    dtTileCacheAlloc Alloc;
    GroundMeshProcess MeshProcess;
    dtNavMesh* Mesh = nullptr;
    dtTileCache* Cache = nullptr;
    // References handed out and not yet removed. It lets RemoveObstacle refuse stale ids and gives
    // ObstacleCount its answer without waiting for the queued work.
    std::unordered_set<dtObstacleRef> LiveObstacles;
    // Set by each accepted add or remove, and cleared when the tile cache reports that it has
    // nothing left to do.
    bool ObstacleWorkPending = false;

    // The body runs before the members are destroyed, so the cache is freed while its allocator
    // still exists. Both pointers may be null when Assemble gave up early; Detour's free functions
    // accept that.
    ~Impl()
    {
        dtFreeTileCache(Cache);
        dtFreeNavMesh(Mesh);
    }
};

NavMesh::NavMesh() : _impl(std::make_unique<Impl>()) {}

// Defined here because deleting Impl needs its full definition.
NavMesh::~NavMesh() = default;

// On failure the result carries a Message and no Mesh. The checks run from cheap to costly, and
// the first that fails ends the bake.
NavMeshBakeResult NavMesh::Bake(const NavMeshInput& input, const NavMeshBuildSettings& settings)
{
    NavMeshBakeResult result;
    if (std::string error = ValidateSettings(settings); !error.empty()) {
        result.Message = "Navigation bake: " + error + ".";
        return result;
    }
    if (std::string error = ValidateInput(input); !error.empty()) {
        result.Message = "Navigation bake: " + error + ".";
        return result;
    }
    if (input.Indices.empty() && input.Boxes.empty()) {
        result.Message = "Navigation bake: the input has no triangles; add the level's floors and walls.";
        return result;
    }

    BakeGeometry geometry;
    geometry.Soup = input;
    for (const NavMeshBox& box : input.Boxes) {
        // Boxes go in twice: as triangles, so they are solid and count towards the bounds, and as
        // footprints, so that their tops are cut out of the walkable area.
        geometry.Soup.AddBoxGeometry(box.Centre, box.HalfExtents, glm::normalize(box.Rotation));
        geometry.Footprints.push_back(BoxFootprint(box, settings.CellHeight));
    }
    geometry.Min = glm::vec3(std::numeric_limits<float>::max());
    geometry.Max = glm::vec3(std::numeric_limits<float>::lowest());
    // Goes through the indices rather than the vertices, so a stray vertex that no triangle uses
    // does not enlarge the grid.
    for (std::uint32_t index : geometry.Soup.Indices) {
        geometry.Min = glm::min(geometry.Min, geometry.Soup.Vertices[index]);
        geometry.Max = glm::max(geometry.Max, geometry.Soup.Vertices[index]);
    }

    const rcConfig base = BaseConfig(settings);
    const TileGrid grid = ComputeGrid(settings, geometry.Min, geometry.Max);
    // 128 x 128 tiles is the 16384 limit and passes; 129 x 128 does not. The product is taken as
    // long long because the two counts could overflow an int, and it is tested before the per-tile
    // lists are allocated.
    if (static_cast<long long>(grid.TilesX) * grid.TilesZ > (1 << 14)) {
        result.Message = "Navigation bake: the level spans " + std::to_string(grid.TilesX) + " x " +
                         std::to_string(grid.TilesZ) + " tiles; raise TileSize or CellSize.";
        return result;
    }

    // Sort triangles into the tiles their bounds (grown by the tile border) overlap.
    std::vector<std::vector<int>> tileTris(static_cast<std::size_t>(grid.TilesX * grid.TilesZ));
    const float border = static_cast<float>(base.borderSize) * settings.CellSize;
    const auto& soup = geometry.Soup;
    for (std::size_t t = 0; t + 2 < soup.Indices.size(); t += 3) {
        const glm::vec3 a = soup.Vertices[soup.Indices[t]];
        const glm::vec3 b = soup.Vertices[soup.Indices[t + 1]];
        const glm::vec3 c = soup.Vertices[soup.Indices[t + 2]];
        // With 8 m tiles and a 1.25 m border, a triangle from 7 to 7.5 m grows to 5.75 to 8.75 and
        // lands in tiles 0 and 1. Without the growth, tile 1 would miss geometry inside its border
        // and the two tiles would disagree at their seam.
        const glm::vec3 lo = glm::min(a, glm::min(b, c)) - geometry.Min - border;
        const glm::vec3 hi = glm::max(a, glm::max(b, c)) - geometry.Min + border;
        // The border reaches past the outermost tiles, so the numbers are clamped back into the
        // grid.
        const int x0 = std::clamp(static_cast<int>(std::floor(lo.x / grid.TileWorldSize)), 0, grid.TilesX - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor(hi.x / grid.TileWorldSize)), 0, grid.TilesX - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor(lo.z / grid.TileWorldSize)), 0, grid.TilesZ - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor(hi.z / grid.TileWorldSize)), 0, grid.TilesZ - 1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                auto& list = tileTris[static_cast<std::size_t>(z * grid.TilesX + x)];
                // Stores vertex indices into the shared soup, so a triangle listed in several
                // tiles costs three ints each time. The z * TilesX + x slot must match the lookup
                // in the bake loop below.
                list.insert(list.end(), {static_cast<int>(soup.Indices[t]), static_cast<int>(soup.Indices[t + 1]),
                                         static_cast<int>(soup.Indices[t + 2])});
            }
        }
    }

    BakeContext ctx;
    // The mesh and its own compressor do not exist yet. This one has no state and writes the same
    // format, so the mesh can read the layers back.
    PassThroughCompressor compressor;
    std::vector<std::vector<std::uint8_t>> layers;
    for (int z = 0; z < grid.TilesZ; ++z) {
        for (int x = 0; x < grid.TilesX; ++x) {
            if (!BakeTile(ctx, base, geometry, grid, tileTris[static_cast<std::size_t>(z * grid.TilesX + x)], x, z,
                          compressor, layers)) {
                result.Message = "Navigation bake: tile " + std::to_string(x) + "," + std::to_string(z) +
                                 " failed (" + (ctx.Errors.empty() ? std::string("out of memory") : ctx.Errors) + ").";
                return result;
            }
        }
    }
    if (layers.empty()) {
        result.Message = "Navigation bake: nothing in the input is walkable. Check that floors are wound clockwise "
                         "seen from above (normal up) and are wider than twice the agent radius.";
        return result;
    }
    return Assemble(settings, geometry.Min, geometry.Max, layers);
}

// The key is computed from both input and settings. A cache miss is not an error: the bake runs
// and the reason for the miss goes into the message of a successful result.
NavMeshBakeResult NavMesh::LoadOrBake(const NavMeshInput& input, const NavMeshBuildSettings& settings,
                                      const std::filesystem::path& cacheFile)
{
    const std::uint64_t key = NavMeshCache::Key(input, settings);
    std::string why;
    if (std::unique_ptr<NavMesh> cached = NavMeshCache::Read(cacheFile, key, settings, &why)) {
        NavMeshBakeResult result;
        result.Mesh = std::move(cached);
        result.FromCache = true;
        return result;
    }
    NavMeshBakeResult result = Bake(input, settings);
    // A failed bake returns with its own message and before the write, so the cache file is not
    // touched.
    if (!result) {
        return result;
    }
    // Nothing is lost by overwriting, since Assemble leaves Message empty when it succeeds.
    result.Message = why;
    std::string writeError;
    // A failed write only adds to the message; the caller still gets the mesh.
    if (!NavMeshCache::Write(*result.Mesh, key, cacheFile, &writeError)) {
        result.Message += (result.Message.empty() ? "" : " ") + writeError;
    }
    return result;
}

// Builds a live mesh from serialised layers, checking each one before Detour sees it. Expects
// bounds and settings equal to those the layers were baked with, as tile positions are derived
// from them.
NavMeshBakeResult NavMesh::Assemble(const NavMeshBuildSettings& settings, glm::vec3 boundsMin, glm::vec3 boundsMax,
                                    const std::vector<std::vector<std::uint8_t>>& layers)
{
    NavMeshBakeResult result;
    const TileGrid grid = ComputeGrid(settings, boundsMin, boundsMax);
    const int layerCount = static_cast<int>(layers.size());
    // Bits needed to number the layers: 5 layers round up to 8 slots, so 3 bits, and 1 layer needs
    // 0. The count is of layers, not grid tiles, because each storey takes its own slot.
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(std::max(1, layerCount)))));
    if (layerCount == 0 || tileBits > 14) {
        result.Message = "Navigation bake: " + std::to_string(layerCount) +
                         " tile layers is outside what a mesh can hold (1 to 16384); raise TileSize.";
        return result;
    }

    // Owned from the start, so the failure returns below also free a half-built cache or mesh.
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    Impl& impl = *mesh->_impl;
    impl.Settings = settings;
    impl.BoundsMin = boundsMin;
    impl.BoundsMax = boundsMax;

    dtTileCacheParams cacheParams{};
    // The origin is the level's minimum corner without the border, the same corner BakeTile counts
    // its tiles from.
    dtVcopy(cacheParams.orig, &boundsMin.x);
    cacheParams.cs = settings.CellSize;
    cacheParams.ch = settings.CellHeight;
    cacheParams.width = settings.TileSize;
    cacheParams.height = settings.TileSize;
    // The tile cache takes the agent's sizes in metres, unlike rcConfig, which wants voxels.
    cacheParams.walkableHeight = settings.AgentHeight;
    cacheParams.walkableRadius = settings.AgentRadius;
    cacheParams.walkableClimb = settings.AgentMaxClimb;
    cacheParams.maxSimplificationError = settings.EdgeMaxError;
    cacheParams.maxTiles = 1 << tileBits;
    cacheParams.maxObstacles = settings.MaxObstacles;
    impl.Cache = dtAllocTileCache();
    if (!impl.Cache || dtStatusFailed(impl.Cache->init(&cacheParams, &impl.Alloc, &impl.Compressor, &impl.MeshProcess))) {
        result.Message = "Navigation bake: could not create the tile cache (out of memory).";
        return result;
    }

    // Detour polygon references are 32 bits: tile, polygon and salt bits share them, and the salt
    // needs at least 10.
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, &boundsMin.x);
    meshParams.tileWidth = grid.TileWorldSize;
    meshParams.tileHeight = grid.TileWorldSize;
    meshParams.maxTiles = 1 << tileBits;
    // Tile and polygon bits add up to 22, which leaves 10 for the salt. With 3 tile bits a tile
    // may hold 2^19 polygons; at the limit of 14 it may hold 256.
    meshParams.maxPolys = 1 << (22 - tileBits);
    impl.Mesh = dtAllocNavMesh();
    if (!impl.Mesh || dtStatusFailed(impl.Mesh->init(&meshParams))) {
        result.Message = "Navigation bake: could not create the navigation mesh (out of memory).";
        return result;
    }

    const int headerSize = dtAlign4(static_cast<int>(sizeof(dtTileCacheLayerHeader)));
    std::set<std::pair<int, int>> columns;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::vector<std::uint8_t>& layer = layers[i];
        const int size = static_cast<int>(layer.size());
        // The size is tested before the header is copied, so a short layer is not read past its
        // end.
        bool valid = size >= headerSize;
        dtTileCacheLayerHeader header{};
        if (valid) {
            std::memcpy(&header, layer.data(), sizeof(header));
            // The tile must lie inside the grid, and its used range inside its own width and
            // height. The size must be exact because layers are uncompressed, with one byte each
            // for height, area and connections per cell: a 32 x 32 layer has 3072 bytes after the
            // header.
            valid = header.magic == DT_TILECACHE_MAGIC && header.version == DT_TILECACHE_VERSION && header.tx >= 0 &&
                    header.tx < grid.TilesX && header.ty >= 0 && header.ty < grid.TilesZ && header.tlayer >= 0 &&
                    header.tlayer < 256 && header.width > 0 && header.height > 0 && header.maxx < header.width &&
                    header.maxy < header.height && header.minx <= header.maxx && header.miny <= header.maxy &&
                    size == headerSize + 3 * header.width * header.height;
        }
        // Allocated with dtAlloc because the free-data flag below makes the cache release it with
        // dtFree.
        auto* data = valid ? static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM)) : nullptr;
        if (data) {
            std::memcpy(data, layer.data(), layer.size());
            // The cache owns the data only if this succeeds, so a failure has to free it here. A
            // second layer with the same tile and storey is refused.
            if (dtStatusFailed(impl.Cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                dtFree(data);
                data = nullptr;
            }
        }
        if (!data) {
            result.Message = "Navigation bake: tile layer " + std::to_string(i) + " is damaged or repeated.";
            return result;
        }
        // A set, because one build call handles all storeys of a column; building per layer would
        // repeat the work.
        columns.insert({header.tx, header.ty});
    }
    for (const auto& [tx, tz] : columns) {
        if (dtStatusFailed(impl.Cache->buildNavMeshTilesAt(tx, tz, impl.Mesh))) {
            result.Message = "Navigation bake: building tile " + std::to_string(tx) + "," + std::to_string(tz) +
                             " failed; raise TileSize or lower the level's detail.";
            return result;
        }
    }
    // Handed over last, so a result with a Mesh is completely built.
    result.Mesh = std::move(mesh);
    return result;
}

// Views of the cache's own memory, header included, in the form Assemble accepts. They are valid
// only as long as the mesh lives. Obstacles do not show in them, since carving works on a copy
// made when a tile is rebuilt.
std::vector<std::span<const std::uint8_t>> NavMesh::Layers() const
{
    std::vector<std::span<const std::uint8_t>> layers;
    for (int i = 0; i < _impl->Cache->getTileCount(); ++i) {
        const dtCompressedTile* tile = _impl->Cache->getTile(i);
        if (tile->header && tile->data && tile->dataSize > 0) {
            layers.emplace_back(tile->data, static_cast<std::size_t>(tile->dataSize));
        }
    }
    return layers;
}

const NavMeshBuildSettings& NavMesh::Settings() const { return _impl->Settings; }

glm::vec3 NavMesh::BoundsMin() const { return _impl->BoundsMin; }

glm::vec3 NavMesh::BoundsMax() const { return _impl->BoundsMax; }

// Counts tiles that have polygons. The slot array is rounded up to a power of two, so unused slots
// without a header are skipped, as are tiles left with no ground.
int NavMesh::TileCount() const
{
    const dtNavMesh& mesh = *_impl->Mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile->header && tile->header->polyCount > 0) {
            ++count;
        }
    }
    return count;
}

int NavMesh::PolygonCount() const
{
    const dtNavMesh& mesh = *_impl->Mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile->header) {
            count += tile->header->polyCount;
        }
    }
    return count;
}

// Returns a none id for unusable input or when the tile cache has no free obstacle. The ground
// stays as it was until UpdateObstacles has processed the request.
NavObstacleId NavMesh::AddBoxObstacle(glm::vec3 centre, glm::vec3 halfExtents, float yawDegrees)
{
    if (!Finite(centre) || !Finite(halfExtents) || !std::isfinite(yawDegrees) || glm::any(glm::lessThan(halfExtents, glm::vec3(0.0f)))) {
        return {};
    }
    // The tile cache carves exactly the shape it is given, with no erosion afterwards, so the agent
    // radius is added here. The box also reaches an agent height lower: a floor closer than that
    // under it has no head room.
    const NavMeshBuildSettings& s = _impl->Settings;
    // Half the agent height is added to the half extent and the centre drops by the same amount,
    // so the top stays put and the bottom sinks. A box from 0 to 2 m with a 2 m agent covers -2 to
    // 2.
    const glm::vec3 grownHalf = halfExtents + glm::vec3(s.AgentRadius, 0.5f * s.AgentHeight, s.AgentRadius);
    const glm::vec3 grownCentre = centre - glm::vec3(0.0f, 0.5f * s.AgentHeight, 0.0f);
    // Detour's yaw turns +Z toward +X, as the engine's yaw does.
    const float yaw = glm::radians(yawDegrees);
    dtObstacleRef ref = 0;
    dtStatus status = _impl->Cache->addBoxObstacle(&grownCentre.x, &grownHalf.x, yaw, &ref);
    // Tells a full request queue, which can be emptied, from other failures such as no free
    // obstacle slot, where a retry would not help.
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        UpdateObstacles(); // the request queue is full: apply what is queued, then retry
        status = _impl->Cache->addBoxObstacle(&grownCentre.x, &grownHalf.x, yaw, &ref);
    }
    if (dtStatusFailed(status) || ref == 0) {
        return {};
    }
    _impl->LiveObstacles.insert(ref);
    _impl->ObstacleWorkPending = true;
    return NavObstacleId{ref};
}

NavObstacleId NavMesh::AddCylinderObstacle(glm::vec3 centre, float radius, float height)
{
    if (!Finite(centre) || !std::isfinite(radius) || !std::isfinite(height) || radius < 0.0f || height < 0.0f) {
        return {};
    }
    const NavMeshBuildSettings& s = _impl->Settings;
    // Detour's cylinder stands on its base point; grown as the box is.
    const glm::vec3 base = centre - glm::vec3(0.0f, 0.5f * height + s.AgentHeight, 0.0f);
    const float grownRadius = radius + s.AgentRadius;
    const float grownHeight = height + s.AgentHeight;
    dtObstacleRef ref = 0;
    dtStatus status = _impl->Cache->addObstacle(&base.x, grownRadius, grownHeight, &ref);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        UpdateObstacles();
        status = _impl->Cache->addObstacle(&base.x, grownRadius, grownHeight, &ref);
    }
    if (dtStatusFailed(status) || ref == 0) {
        return {};
    }
    _impl->LiveObstacles.insert(ref);
    _impl->ObstacleWorkPending = true;
    return NavObstacleId{ref};
}

// False for a none id, an unknown one or one already removed. The obstacle leaves the count at
// once, but its hole closes only after UpdateObstacles.
bool NavMesh::RemoveObstacle(NavObstacleId id)
{
    if (id.IsNone() || _impl->LiveObstacles.count(id.Value) == 0) {
        return false;
    }
    dtStatus status = _impl->Cache->removeObstacle(id.Value);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        UpdateObstacles();
        status = _impl->Cache->removeObstacle(id.Value);
    }
    if (dtStatusFailed(status)) {
        return false;
    }
    // Erased only after the request is accepted, so a caller that got false for a full queue can
    // try again with the same id.
    _impl->LiveObstacles.erase(id.Value);
    _impl->ObstacleWorkPending = true;
    return true;
}

int NavMesh::ObstacleCount() const { return static_cast<int>(_impl->LiveObstacles.size()); }

// Does at most maxTileRebuilds steps and returns how many it took, so the cost can be spread over
// frames. An obstacle touching 3 tiles takes 3 steps; with a limit of 2, the last tile waits for
// the next call.
int NavMesh::UpdateObstacles(int maxTileRebuilds)
{
    int steps = 0;
    while (_impl->ObstacleWorkPending && steps < maxTileRebuilds) {
        bool upToDate = false;
        // One call takes in queued requests if no rebuilds are waiting, then rebuilds at most one
        // tile. Detour ignores the time argument.
        _impl->Cache->update(0.0f, _impl->Mesh, &upToDate);
        ++steps;
        _impl->ObstacleWorkPending = !upToDate;
    }
    return steps;
}

bool NavMesh::ObstaclesUpToDate() const { return !_impl->ObstacleWorkPending; }

// The mesh keeps ownership of this pointer and the next one; callers must not free them or use
// them after the NavMesh is gone.
dtNavMesh* NavMesh::DetourNavMesh() const { return _impl->Mesh; }

dtTileCache* NavMesh::DetourTileCache() const { return _impl->Cache; }

} // namespace ef
