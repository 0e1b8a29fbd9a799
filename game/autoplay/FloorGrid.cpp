/*
 * Turns obstacle boxes into a grid of wall and breakable-screen flags, then runs an A* search over
 * it for the cheapest crawl. A Build must come first, because the cell size, origin and flags it
 * sets are what the other grid lookups read. FindPath picks a usable start cell, Search returns a
 * chain of neighbouring cells, and Shorten replaces runs of them with straight lines. Extra-cost
 * vectors are indexed by cell number, so they must be made for the current grid and made again
 * after a rebuild changes its size.
 */
#include "game/autoplay/FloorGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>


namespace game {

namespace {

/// A level is a few tens of metres across; a grid beyond this is a broken scene.
constexpr int MaxCells = 400 * 400;
/// Shortcuts look this many cells ahead at most, which keeps a search cheap on long paths.
constexpr size_t MaxShortcut = 48;

struct Open {
    float estimate;
    int cell;
    bool operator>(const Open& o) const { return estimate > o.estimate; }
};

}  // namespace

void FloorGrid::Build(ef::Vector2 min, ef::Vector2 max, const Settings& settings, const ObstacleTest& test) {
    _settings = settings;
    _origin = min;
    _width = std::max(1, int(std::ceil((max.x - min.x) / settings.cell)));
    _height = std::max(1, int(std::ceil((max.y - min.y) / settings.cell)));
    while (_width * _height > MaxCells) {  // coarsen rather than run out of memory
        // Only the stored copy of the settings is coarsened, so code after this point must read
        // `_settings.cell`, not the caller's value. For example, 600 by 600 cells of 0.2 m exceed
        // the limit and become 300 by 300 cells of 0.4 m.
        _settings.cell *= 2;
        _width = std::max(1, _width / 2);
        _height = std::max(1, _height / 2);
    }
    _blocked.assign(size_t(_width) * _height, false);
    _breakable.assign(size_t(_width) * _height, false);
    _breakableCells = 0;
    for (int cell = 0; cell < CellCount(); ++cell) {
        const ef::Vector2 c = CentreOf(cell);
        // With an empty test every cell starts free; the box overload relies on this and marks its
        // cells afterwards.
        _blocked[cell] = test && test(ef::Vector3(c.x, settings.headHeight, c.y), settings.clearance);
    }
}

void FloorGrid::Build(const std::vector<ObstacleBox>& walls, const std::vector<ObstacleBox>& breakables,
                      const Settings& settings) {
    ef::Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const ObstacleBox& box : walls) {
        ef::Vector2 min, max;
        box.FloorExtent(min, max);
        lo = glm::min(lo, min);
        hi = glm::max(hi, max);
    }
    // Without walls the bounds are still inverted, so they collapse to the origin and the padding
    // below gives a 4 m by 4 m grid. Breakable boxes do not widen the bounds.
    if (lo.x > hi.x) lo = hi = ef::Vector2(0);
    // The clamp keeps one far-off collider from stretching the grid: no side reaches past 60 m
    // from the origin.
    Build(glm::max(lo - 2.0f, ef::Vector2(-60)), glm::min(hi + 2.0f, ef::Vector2(60)), settings);
    for (const ObstacleBox& box : walls) Block(box, _blocked);
    for (const ObstacleBox& box : breakables) Block(box, _breakable);
    for (int cell = 0; cell < CellCount(); ++cell) {
        if (_blocked[cell]) _breakable[cell] = false;  // a wall stays a wall
        _breakableCells += _breakable[cell];
    }
}

void FloorGrid::BuildFromScene(const Settings& settings) {
    Build(ObstacleBox::InScene(settings.obstacleMask), ObstacleBox::InScene(settings.breakableMask), settings);
}

// Tests just the cells under the box's floor extent grown by the clearance, clamped to the grid.
// That rectangle is a coarse bound, and the exact distance then decides, so a turned box does not
// block the empty corners of its extent. Flags are only ever set here, which lets boxes overlap in
// any order.
void FloorGrid::Block(const ObstacleBox& box, std::vector<bool>& cells) const {
    // The distance is measured in 3D at the head's height, so a lintel above the head or
    // a low step below it blocks nothing.
    ef::Vector2 min, max;
    box.FloorExtent(min, max);
    const float r = _settings.clearance;
    const int x0 = std::max(0, int(std::floor((min.x - r - _origin.x) / _settings.cell)));
    const int y0 = std::max(0, int(std::floor((min.y - r - _origin.y) / _settings.cell)));
    const int x1 = std::min(_width - 1, int(std::floor((max.x + r - _origin.x) / _settings.cell)));
    const int y1 = std::min(_height - 1, int(std::floor((max.y + r - _origin.y) / _settings.cell)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const int cell = y * _width + x;
            const ef::Vector2 c = CentreOf(cell);
            if (box.Distance(ef::Vector3(c.x, _settings.headHeight, c.y)) < r) cells[cell] = true;
        }
}

int FloorGrid::CellOf(ef::Vector2 p) const {
    // Rounding down rather than towards zero matters just outside the low edge: an offset of -0.1
    // m with 0.2 m cells gives -1 and is rejected, where truncation would give cell 0.
    const int x = int(std::floor((p.x - _origin.x) / _settings.cell));
    const int y = int(std::floor((p.y - _origin.y) / _settings.cell));
    if (x < 0 || y < 0 || x >= _width || y >= _height) return -1;
    return y * _width + x;
}

ef::Vector2 FloorGrid::CentreOf(int cell) const {
    return _origin + (ef::Vector2(cell % _width, cell / _width) + 0.5f) * _settings.cell;
}

int FloorGrid::NearestFree(ef::Vector2 p, float reach) const {
    int best = -1;
    float bestDistance = reach;
    const int r = int(std::ceil(reach / _settings.cell));
    const int centre = CellOf(p);
    // A point outside the grid still gets a column and row, possibly negative or too large. The
    // clamped loops below then visit only the real cells within reach, so a head just past the
    // edge can find its way back in.
    const int cx = centre >= 0 ? centre % _width : int((p.x - _origin.x) / _settings.cell);
    const int cy = centre >= 0 ? centre / _width : int((p.y - _origin.y) / _settings.cell);
    for (int y = std::max(0, cy - r); y <= std::min(_height - 1, cy + r); ++y)
        for (int x = std::max(0, cx - r); x <= std::min(_width - 1, cx + r); ++x) {
            const int cell = y * _width + x;
            const float d = glm::length(CentreOf(cell) - p);
            // Starting from `reach` and comparing with <= accepts a cell exactly at the limit;
            // among equally near cells the last one scanned wins.
            if (!Blocked(cell) && d <= bestDistance) {
                best = cell;
                bestDistance = d;
            }
        }
    return best;
}

bool FloorGrid::ClearLine(ef::Vector2 a, ef::Vector2 b, Passage passage) const {
    const float length = glm::length(b - a);
    // Samples lie at most half a cell apart, both ends included. The minimum of one step avoids
    // dividing by zero when the two points coincide.
    const int steps = std::max(1, int(std::ceil(length / (_settings.cell * 0.5f))));
    for (int i = 0; i <= steps; ++i)
        if (Closed(CellOf(a + (b - a) * (float(i) / steps)), passage)) return false;
    return true;
}

std::optional<ef::Vector2> FloorGrid::FirstBreakable(const std::vector<ef::Vector2>& path) const {
    for (size_t i = 1; i < path.size(); ++i) {
        const ef::Vector2 a = path[i - 1], b = path[i];
        const int steps = std::max(1, int(std::ceil(glm::length(b - a) / (_settings.cell * 0.5f))));
        for (int k = 0; k <= steps; ++k) {
            const ef::Vector2 p = a + (b - a) * (float(k) / steps);
            if (Breakable(CellOf(p))) return p;
        }
    }
    return std::nullopt;
}

// Integrates the cost by sampling the middle of each step, so no sample falls on an end point. A 1
// m line over 0.2 m cells has ten steps of 0.1 m; if four of them lie in cells with extra 3, the
// cost is 1 + 4 * 0.1 * 3 = 2.2. Samples outside the grid cost plain length.
float FloorGrid::LineCost(ef::Vector2 a, ef::Vector2 b, const std::vector<float>& extra) const {
    const float length = glm::length(b - a);
    const int steps = std::max(1, int(std::ceil(length / (_settings.cell * 0.5f))));
    float cost = 0;
    for (int i = 0; i < steps; ++i) {
        const int cell = CellOf(a + (b - a) * ((i + 0.5f) / steps));
        cost += (1 + (extra.empty() || cell < 0 ? 0 : extra[cell])) * length / steps;
    }
    return cost;
}

std::vector<int> FloorGrid::Search(int start, ef::Vector2 goal, float goalRadius, const std::vector<float>& extra,
                                   Passage passage) const {
    const int n = CellCount();
    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    std::vector<int> from(n, -1);
    std::priority_queue<Open, std::vector<Open>, std::greater<Open>> open;
    // The straight distance to the goal circle never exceeds the real cost as long as extras are
    // not negative. A negative extra would break this, and the first goal cell taken could then be
    // a dearer one.
    auto heuristic = [&](int cell) { return std::max(0.0f, glm::length(CentreOf(cell) - goal) - goalRadius); };
    cost[start] = 0;
    open.push({heuristic(start), start});
    static constexpr int dx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int dy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty()) {
        const Open top = open.top();
        open.pop();
        const int cell = top.cell;
        // The queue cannot lower an entry in place, so a cell is pushed again whenever its cost
        // improves. The outdated, dearer entries are dropped here; the small tolerance absorbs
        // float rounding.
        if (top.estimate > cost[cell] + heuristic(cell) + 1e-4f) continue;  // stale entry
        // The goal is tested when a cell is taken out, not when it is pushed, because only then is
        // its cost final. The goal point itself may be blocked or off the grid, provided some open
        // cell lies within the radius.
        if (glm::length(CentreOf(cell) - goal) <= goalRadius) {
            std::vector<int> cells;
            for (int c = cell; c != -1; c = from[c]) cells.push_back(c);
            std::reverse(cells.begin(), cells.end());
            return cells;
        }
        const int x = cell % _width, y = cell / _width;
        for (int k = 0; k < 8; ++k) {
            const int nx = x + dx[k], ny = y + dy[k];
            if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
            const int next = ny * _width + nx;
            // A diagonal step may not cut the corner of a blocked cell.
            if (Closed(next, passage) || (k >= 4 && (Closed(y * _width + nx, passage) || Closed(ny * _width + x, passage))))
                continue;
            const float step = (k >= 4 ? 1.41421356f : 1.0f) * _settings.cell;
            // Half of each step lies in either cell, so their extras are averaged: 0.2 m from
            // extra 0 into extra 4 costs 0.2 * (1 + 2) = 0.6.
            const float extraHere = extra.empty() ? 0 : 0.5f * (extra[cell] + extra[next]);
            const float c = cost[cell] + step * (1 + extraHere);
            if (c < cost[next]) {
                cost[next] = c;
                from[next] = cell;
                open.push({c + heuristic(next), next});
            }
        }
    }
    return {};
}

std::vector<ef::Vector2> FloorGrid::Shorten(const std::vector<int>& cells, const std::vector<float>& extra,
                                            Passage passage) const {
    // Greedy string pulling: from each kept point, jump to the farthest later cell that
    // a straight free line reaches at no more cost than the grid's own steps.
    std::vector<ef::Vector2> points;
    for (int c : cells) points.push_back(CentreOf(c));
    // Running cost up to each point, so the stretch from i to j costs `along[j] - along[i]`
    // without summing it again. It uses LineCost, as the shortcuts do, to keep the comparison
    // below like for like.
    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + LineCost(points[i - 1], points[i], extra);
    std::vector<ef::Vector2> out{points.front()};
    size_t i = 0;
    while (i + 1 < points.size()) {
        // The next cell is the fallback and needs no test, since Search already allowed that step;
        // it also guarantees progress. The cost condition stops a shortcut from cutting through a
        // guard's cone that the search paid to go round.
        size_t best = i + 1;
        for (size_t j = std::min(points.size() - 1, i + MaxShortcut); j > i + 1; --j)
            if (ClearLine(points[i], points[j], passage) && LineCost(points[i], points[j], extra) <= along[j] - along[i] + 1e-3f) {
                best = j;
                break;
            }
        out.push_back(points[best]);
        i = best;
    }
    return out;
}

std::vector<ef::Vector2> FloorGrid::FindPath(ef::Vector2 from, ef::Vector2 goal, float goalRadius,
                                             const std::vector<float>& extraCost, Passage passage) const {
    if (Empty()) return {};
    int start = CellOf(from);
    // The head may stand a little inside the clearance (it slid along a wall): start
    // from the nearest free cell then.
    if (Closed(start, passage)) start = NearestFree(from, 1.0f);
    // Also reached from outside the grid or deep in a wall, when no free cell lies within a metre.
    if (start < 0) return {};
    std::vector<int> cells = Search(start, goal, goalRadius, extraCost, passage);
    if (cells.empty()) return {};
    std::vector<ef::Vector2> path = Shorten(cells, extraCost, passage);
    // The path starts at the true position instead of its cell's centre. If the start already
    // satisfies the goal, the result is this single point, which callers can tell from the empty
    // path of a failed search.
    path.front() = from;
    return path;
}

float FloorGrid::Cost(const std::vector<ef::Vector2>& path, const std::vector<float>& extraCost) const {
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += LineCost(path[i - 1], path[i], extraCost);
    return total;
}

float FloorGrid::Length(const std::vector<ef::Vector2>& path) {
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
    return total;
}

}  // namespace game
