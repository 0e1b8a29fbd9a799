#pragma once
// Packs rectangles into a fixed area row by row (shelves). Good for glyphs and icons,
// which come in few heights.
#include <vector>

namespace ef {

class ShelfPacker {
public:
    ShelfPacker(int width, int height, int padding = 1) : _width(width), _height(height), _padding(padding) {}

    /// Top-left corner of a free w × h place, or false when the area is full.
    bool Pack(int w, int h, int& x, int& y);
    void Reset() { _shelves.clear(); _nextY = 0; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    struct Shelf {
        int y, height, nextX;
    };
    int _width, _height, _padding;
    std::vector<Shelf> _shelves;
    int _nextY = 0;
};

}  // namespace ef
