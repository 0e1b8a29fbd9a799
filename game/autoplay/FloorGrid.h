#pragma once
// The bot's floor plan: a grid of square cells over the level's floor, each either free
// for the tentacle's head or blocked (an obstacle collider lies within the head's
// clearance of the cell's centre), with searches for the cheapest crawl between two
// points. Cells cost their length plus whatever extra the caller lays on them (a guard's
// cone, the closeness of a wall), so one search trades detours against danger.
//
// Built from the shapes of the scene's obstacle colliders, so walls, furniture and
// closed doors count as the head would meet them; rebuilt when a door moves.
#include <functional>
#include <vector>

#include "engine/math/Types.h"
#include "game/autoplay/ObstacleBox.h"

namespace game {

class FloorGrid {
public:
    struct Settings {
        float cell = 0.2f;        ///< metres per cell side
        float clearance = 0.45f;  ///< the head's centre keeps this far from obstacles
        float headHeight = 0.3f;  ///< height of the head's centre above the floor
        int obstacleMask = 1 << 6;
    };

    /// Whether the head's sphere (`radius` round `centre`, at head height) meets an obstacle.
    using ObstacleTest = std::function<bool(ef::Vector3 centre, float radius)>;

    /// Covers the floor rectangle [min, max] (x, z) with cells and tests each one.
    void Build(ef::Vector2 min, ef::Vector2 max, const Settings& settings, const ObstacleTest& test = {});
    /// Covers these boxes, padded by two metres, blocking the cells within clearance of one.
    void Build(const std::vector<ObstacleBox>& boxes, const Settings& settings);
    /// The scene's obstacle colliders (Settings::obstacleMask).
    void BuildFromScene(const Settings& settings);

    bool Empty() const { return _blocked.empty(); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    int CellCount() const { return _width * _height; }
    float CellSize() const { return _settings.cell; }
    /// The cell holding floor point `p`, or -1 outside the grid.
    int CellOf(ef::Vector2 p) const;
    ef::Vector2 CentreOf(int cell) const;
    bool Blocked(int cell) const { return cell < 0 || _blocked[cell]; }
    /// The free cell nearest to `p` within `reach` metres, or -1.
    int NearestFree(ef::Vector2 p, float reach) const;
    /// Every cell of the straight segment is free.
    bool ClearLine(ef::Vector2 a, ef::Vector2 b) const;

    /// The cheapest crawl from `from` to any free cell within `goalRadius` of `goal`:
    /// cell centres from start to end, shortened where a straight line is free and no
    /// dearer. `extraCost(cell)` (metres-equivalent per metre crossed) may be empty.
    /// Empty when nothing is reachable.
    std::vector<ef::Vector2> FindPath(ef::Vector2 from, ef::Vector2 goal, float goalRadius,
                                      const std::vector<float>& extraCost = {}) const;
    static float Length(const std::vector<ef::Vector2>& path);
    /// Length plus the extra cost crossed along `path`.
    float Cost(const std::vector<ef::Vector2>& path, const std::vector<float>& extraCost) const;

private:
    void Block(const ObstacleBox& box);
    std::vector<int> Search(int start, ef::Vector2 goal, float goalRadius, const std::vector<float>& extra) const;
    std::vector<ef::Vector2> Shorten(const std::vector<int>& cells, const std::vector<float>& extra) const;
    float LineCost(ef::Vector2 a, ef::Vector2 b, const std::vector<float>& extra) const;

    Settings _settings;
    ef::Vector2 _origin{0};
    int _width = 0, _height = 0;
    std::vector<bool> _blocked;
};

}  // namespace game
