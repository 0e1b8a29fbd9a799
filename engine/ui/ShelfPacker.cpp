#include "engine/ui/ShelfPacker.h"

namespace ef {

bool ShelfPacker::Pack(int w, int h, int& x, int& y) {
    int pw = w + _padding, ph = h + _padding;
    if (pw > _width) return false;
    // The lowest shelf that fits in height without wasting much of it.
    for (Shelf& s : _shelves) {
        if (ph <= s.height && ph * 4 >= s.height * 3 - 4 && s.nextX + pw <= _width) {
            x = s.nextX;
            y = s.y;
            s.nextX += pw;
            return true;
        }
    }
    if (_nextY + ph > _height) {
        // No new shelf fits: try any shelf tall enough.
        for (Shelf& s : _shelves) {
            if (ph <= s.height && s.nextX + pw <= _width) {
                x = s.nextX;
                y = s.y;
                s.nextX += pw;
                return true;
            }
        }
        return false;
    }
    _shelves.push_back({_nextY, ph, pw});
    x = 0;
    y = _nextY;
    _nextY += ph;
    return true;
}

}  // namespace ef
