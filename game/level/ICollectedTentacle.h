#pragma once
// The flying interface icon a collected tentacle piece leaves behind. The interface's
// CollectedTentacle implements it; the piece only holds its template object, so the
// level folder does not see the interface above it.
namespace ef {
class Transform;
}

namespace game {

class ICollectedTentacle {
public:
    virtual ~ICollectedTentacle() = default;
    /// Pops up over `from`, grows the length budget by `extraLenth` at once, hovers and
    /// then jumps into the length gauge.
    virtual void Collect(ef::Transform* from, float extraLenth) = 0;
};

}  // namespace game
