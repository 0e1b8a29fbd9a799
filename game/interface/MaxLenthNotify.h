#pragma once
// At the length budget: the tip label asks for the reverse button (every time), and on a
// fresh install the tutorial hand points at the button until the player first backs
// out of the limit; that first time is saved, so the hand never shows again.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class LenthController;

class MaxLenthNotify : public ef::Behaviour {
    EF_COMPONENT(MaxLenthNotify, ef::Behaviour)
public:
    void Start() override;
    void OnDestroy() override;

private:
    void MaxLenthReached();
    void OnMaxLenthReset();

    ef::Ref<LenthController> _lenth;
};

}  // namespace game
