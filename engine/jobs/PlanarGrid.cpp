#include "engine/jobs/PlanarGrid.h"

#include <algorithm>

#include "engine/math/PrefetchLines.h"

namespace ef {

namespace {
// About this many colliders per cell: cells small enough to skip what is out of
// reach, big enough that a 10 m fan does not walk dozens of cells (four entries are
// culled at a time, so a cell of four costs little more than a cell of one).
constexpr float CollidersPerCell = 4.0f;
constexpr int64_t MaxCells = 1 << 20;
// A collider covering more cells than this is visited by every query instead.
constexpr int64_t MaxCellsPerCollider = 64;

}  // namespace

void PlanarGrid::Prefetch() const {
    PrefetchLines(_cellStart);
    PrefetchLines(_entries.blocks);
}

void PlanarGrid::Clear() {
    _nx = _nz = 0;
    _cellStart.clear();
    _oversizeEnd = 0;
    _entries = Entries{};
}

void PlanarGrid::Build(std::span<const FanCullShape> shapes) {
    Clear();
    if (shapes.empty()) return;
    float minX = shapes[0].FootprintMinX(), maxX = shapes[0].FootprintMaxX();
    float minZ = shapes[0].FootprintMinZ(), maxZ = shapes[0].FootprintMaxZ();
    for (const FanCullShape& s : shapes) {
        minX = std::min(minX, s.FootprintMinX());
        maxX = std::max(maxX, s.FootprintMaxX());
        minZ = std::min(minZ, s.FootprintMinZ());
        maxZ = std::max(maxZ, s.FootprintMaxZ());
    }
    const float width = std::max(maxX - minX, 1e-3f), depth = std::max(maxZ - minZ, 1e-3f);
    float cell = std::sqrt(width * depth * CollidersPerCell / static_cast<float>(shapes.size()));
    cell = std::clamp(cell, 0.25f, 1e6f);
    auto countAlong = [&](float length) { return static_cast<int64_t>(std::floor(length / cell)) + 1; };
    while (countAlong(width) * countAlong(depth) > MaxCells) cell *= 1.5f;
    _cellSize = cell;
    _inverseCell = 1.0f / cell;
    _minX = minX;
    _minZ = minZ;
    _nx = static_cast<int>(countAlong(width));
    _nz = static_cast<int>(countAlong(depth));

    auto cellRange = [&](const FanCullShape& s, int& x0, int& x1, int& z0, int& z1) {
        x0 = std::clamp(static_cast<int>(std::floor((s.FootprintMinX() - _minX) * _inverseCell)), 0, _nx - 1);
        x1 = std::clamp(static_cast<int>(std::floor((s.FootprintMaxX() - _minX) * _inverseCell)), 0, _nx - 1);
        z0 = std::clamp(static_cast<int>(std::floor((s.FootprintMinZ() - _minZ) * _inverseCell)), 0, _nz - 1);
        z1 = std::clamp(static_cast<int>(std::floor((s.FootprintMaxZ() - _minZ) * _inverseCell)), 0, _nz - 1);
        return static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) <= MaxCellsPerCollider;
    };
    const size_t cells = static_cast<size_t>(_nx) * static_cast<size_t>(_nz);
    std::vector<std::vector<uint32_t>> lists(cells);
    std::vector<uint32_t> oversize;
    for (uint32_t i = 0; i < shapes.size(); ++i) {
        int x0, x1, z0, z1;
        if (!cellRange(shapes[i], x0, x1, z0, z1)) {
            oversize.push_back(i);
            continue;
        }
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) lists[static_cast<size_t>(z) * _nx + x].push_back(i);
    }

    // Tallest first within each list: a query at some height stops at the first block
    // whose top is below it (the vision cones look from eye height, over desks and chairs).
    auto tallestFirst = [&](std::vector<uint32_t>& list) {
        std::stable_sort(list.begin(), list.end(), [&](uint32_t a, uint32_t b) { return shapes[a].yMax > shapes[b].yMax; });
    };
    tallestFirst(oversize);
    for (auto& list : lists) tallestFirst(list);

    auto append = [&](const std::vector<uint32_t>& list) {
        for (size_t first = 0; first < list.size(); first += 4) {
            EntryBlock block{};
            for (size_t lane = 0; lane < 4 && first + lane < list.size(); ++lane) {
                const uint32_t i = list[first + lane];
                const FanCullShape& s = shapes[i];
                block.cx[lane] = s.cx;
                block.cz[lane] = s.cz;
                block.radius[lane] = s.radius;
                block.yMin[lane] = s.yMin;
                block.yMax[lane] = s.yMax;
                block.layerBit[lane] = s.layerBit;
                block.shape[lane] = i;
            }
            _entries.blocks.push_back(block);
        }
    };
    append(oversize);
    _oversizeEnd = EntryCount();
    _cellStart.resize(cells + 1);
    for (size_t c = 0; c < cells; ++c) {
        _cellStart[c] = EntryCount();
        append(lists[c]);
    }
    _cellStart[cells] = EntryCount();
}

}  // namespace ef
