#pragma once
// Alpha and input switches over a whole subtree: the alpha multiplies every graphic
// below (groups inside groups multiply), and with `BlocksRaycasts` off nothing below is
// hit by the pointer; with `Interactable` off buttons below ignore presses.
#include "engine/core/Behaviour.h"

namespace ef {

class CanvasGroup final : public Behaviour {
    EF_COMPONENT(CanvasGroup, Behaviour)
public:
    static void Reflect(TypeBuilder<CanvasGroup>& t);

    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool b) { _blocksRaycasts = b; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool b) { _interactable = b; }
    /// Groups above this one no longer apply below it.
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool b) { _ignoreParentGroups = b; }

private:
    float _alpha = 1;
    bool _blocksRaycasts = true;
    bool _interactable = true;
    bool _ignoreParentGroups = false;
};

}  // namespace ef
