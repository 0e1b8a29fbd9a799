#pragma once
// Internal: a uniform grid on the ground plane (x, z) over the footprints of the static
// colliders, for gathering what a fan of rays from one point can reach. A collider is
// listed in every cell its footprint rectangle overlaps; one too big for that (a floor)
// is kept in a short list that every query visits.
//
// Each cell's entries carry a copy of what the first culling tests need (circle, height
// range, layer), laid out four to a block so that four entries are culled at once, and
// come tallest first (by yMax): a block whose first entry's top is below a query's
// lowest point ends the cell for it. A block is two whole cache lines holding every field
// of its four entries: a fan meets the grid cold, one block per line pair, where field by
// field arrays would cost seven lines a block.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/jobs/FanCullShape.h"

namespace ef {

class PlanarGrid {
public:
    /// Four entries (padding entries have no layer bit and never pass).
    struct alignas(64) EntryBlock {
        float cx[4], cz[4], radius[4], yMin[4], yMax[4];
        uint32_t layerBit[4], shape[4];
    };
    static_assert(sizeof(EntryBlock) == 128, "a block is two cache lines");
    /// Entry k is lane k % 4 of block k / 4.
    struct Entries {
        std::vector<EntryBlock> blocks;
    };

    /// A rectangle on the ground plane, metres.
    struct Area {
        float minX, minZ, maxX, maxZ;
    };

    void Build(std::span<const FanCullShape> shapes);
    void Clear();

    /// Calls fn(begin, end) with the entry ranges (multiples of four) of the cells within
    /// `radius` of (x, z) that overlap `area`, ring by ring around the cell of (x, z),
    /// skipping cells for which wanted(centreX, centreZ, halfDiagonal) is false. The big colliders' list
    /// comes first. A collider spanning several cells comes once per cell. Before each
    /// ring after the first, nextRing(distance) is asked whether to go on; `distance` is
    /// at most the distance from (x, z) to any cell of that ring and beyond, so a
    /// collider first met there lies entirely at least that far away.
    template <class RingFilter, class CellFilter, class Fn>
    void ForEachCellNear(float x, float z, float radius, const Area& area, RingFilter&& nextRing, CellFilter&& wanted,
                         Fn&& fn) const {
        if (_oversizeEnd > 0) fn(0u, _oversizeEnd);
        if (_nx == 0) return;
        const float gx = (x - _minX) * _inverseCell, gz = (z - _minZ) * _inverseCell;
        const float reach = radius * _inverseCell;
        if (!(reach >= 0) || !std::isfinite(gx) || !std::isfinite(gz)) return;
        // Nothing of the grid within reach.
        const float outX = Outside(gx, static_cast<float>(_nx)), outZ = Outside(gz, static_cast<float>(_nz));
        if (outX * outX + outZ * outZ > reach * reach) return;
        // A reach as big as the grid: walking rings would only visit empty space.
        if (reach > static_cast<float>(_nx + _nz)) {
            fn(_cellStart.front(), _cellStart.back());
            return;
        }
        const int cx = static_cast<int>(std::floor(gx)), cz = static_cast<int>(std::floor(gz));
        const int rings = static_cast<int>(std::ceil(reach)) + 1;
        const float reach2 = reach * reach;
        // The cells overlapping the area, clamped to the grid.
        if (!(area.minX <= area.maxX && area.minZ <= area.maxZ)) return;
        const int ax0 = CellIndex(area.minX - _minX, _nx), ax1 = CellIndex(area.maxX - _minX, _nx);
        const int az0 = CellIndex(area.minZ - _minZ, _nz), az1 = CellIndex(area.maxZ - _minZ, _nz);
        auto visit = [&](int ix, int iz) {
            if (ix < 0 || iz < 0 || ix >= _nx || iz >= _nz) return;
            const uint32_t cell = static_cast<uint32_t>(iz * _nx + ix);
            if (_cellStart[cell] == _cellStart[cell + 1]) return;
            // Distance from the query point to the cell's rectangle, in cells.
            const float dx = Outside(gx - static_cast<float>(ix), 1.0f), dz = Outside(gz - static_cast<float>(iz), 1.0f);
            if (dx * dx + dz * dz > reach2) return;
            const float half = 0.5f * _cellSize;
            if (!wanted(_minX + (static_cast<float>(ix) * _cellSize + half), _minZ + (static_cast<float>(iz) * _cellSize + half),
                        half * 1.41422f))
                return;
            fn(_cellStart[cell], _cellStart[cell + 1]);
        };
        if (cx >= ax0 && cx <= ax1 && cz >= az0 && cz <= az1) visit(cx, cz);
        for (int r = 1; r <= rings; ++r) {
            // The ring lies wholly outside the area's cells: so do all later ones.
            if (cx - r < ax0 && cx + r > ax1 && cz - r < az0 && cz + r > az1) return;
            if (!nextRing(static_cast<float>(r - 1) * _cellSize)) return;
            const int x0 = std::max(cx - r, ax0), x1 = std::min(cx + r, ax1);
            if (cz - r >= az0)
                for (int ix = x0; ix <= x1; ++ix) visit(ix, cz - r);
            if (cz + r <= az1)
                for (int ix = x0; ix <= x1; ++ix) visit(ix, cz + r);
            const int z0 = std::max(cz - r + 1, az0), z1 = std::min(cz + r - 1, az1);
            if (cx - r >= ax0)
                for (int iz = z0; iz <= z1; ++iz) visit(cx - r, iz);
            if (cx + r <= ax1)
                for (int iz = z0; iz <= z1; ++iz) visit(cx + r, iz);
        }
    }

    const Entries& GetEntries() const { return _entries; }
    /// Bytes of the arrays a query reads.
    size_t Bytes() const {
        return _cellStart.size() * sizeof(uint32_t) + _entries.blocks.size() * sizeof(EntryBlock);
    }
    /// Asks the processor to fetch every array a query reads.
    void Prefetch() const;
    float CellSize() const { return _cellSize; }

private:
    /// The cell along an axis of `count` cells holding offset v from the grid's corner,
    /// clamped to the grid.
    int CellIndex(float v, int count) const {
        const float c = std::floor(v * _inverseCell);
        return c < 0 ? 0 : (c >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(c));
    }
    uint32_t EntryCount() const { return static_cast<uint32_t>(4 * _entries.blocks.size()); }
    /// How far v lies outside [0, size] (0 inside).
    static float Outside(float v, float size) { return v < 0 ? -v : (v > size ? v - size : 0.0f); }

    float _minX = 0, _minZ = 0, _cellSize = 1, _inverseCell = 1;
    int _nx = 0, _nz = 0;
    std::vector<uint32_t> _cellStart;  ///< per cell, into the entries; one extra at the end
    uint32_t _oversizeEnd = 0;         ///< the big colliders are entries [0, _oversizeEnd)
    Entries _entries;
};

}  // namespace ef
