#pragma once
// One coin of the claim spray: it flies along a curve through the point it is thrown
// to and on to the wallet, then removes itself.
#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"

namespace game {

class UIExplosiveElement : public ef::Behaviour {
    EF_COMPONENT(UIExplosiveElement, ef::Behaviour)
public:
    /// Parents the coin under `node`, keeping where it is on screen.
    void SetParent(ef::Transform* node);
    /// A Catmull-Rom flight through its position, `explosePoint` and `endPoint` (world),
    /// 10 samples per segment, over `duration` seconds eased by `ease`; the coin's object
    /// is destroyed at the end.
    void Move(ef::Vector3 explosePoint, ef::Vector3 endPoint, ef::Ease ease, float duration);
};

}  // namespace game
