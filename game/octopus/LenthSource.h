#pragma once
// Something in a level that raises the tentacle's length ceiling by being there at the
// start (the collectable tentacle pieces). The length budget sums every one present
// before its first frame.

namespace game {

class LenthSource {
public:
    virtual ~LenthSource() = default;
    /// Extra length this piece adds, in metres.
    virtual float ExtraLenth() const = 0;
};

}  // namespace game
