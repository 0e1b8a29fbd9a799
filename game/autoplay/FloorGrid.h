#pragma once
// The bot's floor plan: a grid of square cells over the level's floor, each either free
// for the tentacle's head or blocked (an obstacle collider lies within the head's
// clearance of the cell's centre), with searches for the cheapest crawl between two
// points. Cells cost their length plus whatever extra the caller lays on them (a guard's
// cone, the closeness of a wall), so one search trades detours against danger.
//
// Built from the shapes of the scene's obstacle colliders, so walls, furniture and
// closed doors count as the head would meet them; rebuilt when a door moves or a glass
// screen breaks. Cells that only a breakable screen blocks are kept apart: a search may
// be asked to pass through them, to see whether breaking the screen opens a shorter way.
#include <functional>
#include <optional>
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
        int breakableMask = 1 << 16;  ///< screens that shatter when something is thrown at them
    };

    /// Whether a search may cross the cells that only a breakable screen blocks.
    enum class Passage { Whole, ThroughBreakables };

    /// Whether the head's sphere (`radius` round `centre`, at head height) meets an obstacle.
    using ObstacleTest = std::function<bool(ef::Vector3 centre, float radius)>;

    /// Covers the floor rectangle [min, max] (x, z) with cells and tests each one.
    void Build(ef::Vector2 min, ef::Vector2 max, const Settings& settings, const ObstacleTest& test = {});
    /// Covers these boxes, padded by two metres, blocking the cells within clearance of one;
    /// the cells near a breakable box (and no wall) are marked breakable.
    void Build(const std::vector<ObstacleBox>& walls, const std::vector<ObstacleBox>& breakables,
               const Settings& settings);
    /// The scene's obstacle colliders (Settings::obstacleMask and breakableMask).
    void BuildFromScene(const Settings& settings);

    bool Empty() const { return _blocked.empty(); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    int CellCount() const { return _width * _height; }
    float CellSize() const { return _settings.cell; }
    /// The cell holding floor point `p`, or -1 outside the grid.
    int CellOf(ef::Vector2 p) const;
    ef::Vector2 CentreOf(int cell) const;
    /// Blocked for the head: by a wall or by a screen that is still whole.
    bool Blocked(int cell) const { return cell < 0 || _blocked[cell] || _breakable[cell]; }
    /// Blocked by a wall (sight passes through glass).
    bool Walled(int cell) const { return cell < 0 || _blocked[cell]; }
    bool Breakable(int cell) const { return cell >= 0 && _breakable[cell]; }
    bool HasBreakables() const { return _breakableCells > 0; }
    /// The free cell nearest to `p` within `reach` metres, or -1.
    int NearestFree(ef::Vector2 p, float reach) const;
    /// Every cell of the straight segment is free.
    bool ClearLine(ef::Vector2 a, ef::Vector2 b, Passage passage = Passage::Whole) const;
    /// The first point of `path` in a breakable cell, if it crosses one.
    std::optional<ef::Vector2> FirstBreakable(const std::vector<ef::Vector2>& path) const;

    /// The cheapest crawl from `from` to any free cell within `goalRadius` of `goal`:
    /// cell centres from start to end, shortened where a straight line is free and no
    /// dearer. `extraCost(cell)` (metres-equivalent per metre crossed) may be empty.
    /// Empty when nothing is reachable.
    std::vector<ef::Vector2> FindPath(ef::Vector2 from, ef::Vector2 goal, float goalRadius,
                                      const std::vector<float>& extraCost = {},
                                      Passage passage = Passage::Whole) const;
    static float Length(const std::vector<ef::Vector2>& path);
    /// Length plus the extra cost crossed along `path`.
    float Cost(const std::vector<ef::Vector2>& path, const std::vector<float>& extraCost) const;

private:
    /// Marks the cells within clearance of `box` in `cells`.
    void Block(const ObstacleBox& box, std::vector<bool>& cells) const;
    bool Closed(int cell, Passage passage) const { return passage == Passage::Whole ? Blocked(cell) : Walled(cell); }
    std::vector<int> Search(int start, ef::Vector2 goal, float goalRadius, const std::vector<float>& extra,
                            Passage passage) const;
    std::vector<ef::Vector2> Shorten(const std::vector<int>& cells, const std::vector<float>& extra,
                                     Passage passage) const;
    float LineCost(ef::Vector2 a, ef::Vector2 b, const std::vector<float>& extra) const;

    Settings _settings;
    ef::Vector2 _origin{0};
    int _width = 0, _height = 0;
    std::vector<bool> _blocked;
    std::vector<bool> _breakable;  ///< blocked by a breakable screen only
    int _breakableCells = 0;
};

}  // namespace game
