#include "engine/jobs/PlanarGrid.h"

#include <algorithm>

namespace ef {

namespace {
// About this many colliders per cell: cells small enough to skip what is out of
// reach, big enough that a 10 m fan does not walk hundreds of empty cells.
constexpr float CollidersPerCell = 4.0f;
constexpr int64_t MaxCells = 1 << 20;
// A collider covering more cells than this is visited by every query instead.
constexpr int64_t MaxCellsPerCollider = 64;
}  // namespace

void PlanarGrid::Clear() {
    _nx = _nz = 0;
    _cellStart.clear();
    _items.clear();
    _oversize.clear();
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
    };
    const size_t cells = static_cast<size_t>(_nx) * static_cast<size_t>(_nz);
    _cellStart.assign(cells + 1, 0);
    // Two passes: count, then fill, so the lists are one flat array.
    for (uint32_t i = 0; i < shapes.size(); ++i) {
        int x0, x1, z0, z1;
        cellRange(shapes[i], x0, x1, z0, z1);
        if (static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > MaxCellsPerCollider) continue;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) ++_cellStart[static_cast<size_t>(z) * _nx + x + 1];
    }
    for (size_t c = 0; c < cells; ++c) _cellStart[c + 1] += _cellStart[c];
    _items.resize(_cellStart[cells]);
    std::vector<uint32_t> cursor(_cellStart.begin(), _cellStart.end() - 1);
    for (uint32_t i = 0; i < shapes.size(); ++i) {
        int x0, x1, z0, z1;
        cellRange(shapes[i], x0, x1, z0, z1);
        if (static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > MaxCellsPerCollider) {
            _oversize.push_back(i);
            continue;
        }
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) _items[cursor[static_cast<size_t>(z) * _nx + x]++] = i;
    }
}

}  // namespace ef
