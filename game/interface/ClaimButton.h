#pragma once
// The finish screen's claim button: the first tap sprays the reward's coins into the
// wallet and, once the slowest coin can have landed and `_nextLevelClickDelay` more has
// passed, loads the next level. Later taps are ignored.
#include "engine/core/Ref.h"
#include "game/interface/ClickedButton.h"

namespace game {

class UIExplosion;

class ClaimButton : public ClickedButton {
    EF_COMPONENT(ClaimButton, ClickedButton)
public:
    static void Reflect(ef::TypeBuilder<ClaimButton>& t) {
        t.Field("_uIExplosion", &ClaimButton::_uIExplosion)
            .Field("_nextLevelClickDelay", &ClaimButton::_nextLevelClickDelay)
            .Method("NextLevel", &ClaimButton::NextLevel);
    }

    void Start() override;
    void Click();
    void NextLevel();
    bool IsClicked() const { return _isClicked; }

private:
    ef::Ref<UIExplosion> _uIExplosion;
    float _nextLevelClickDelay = 0.5f;  ///< seconds after the slowest coin
    bool _isClicked = false;
};

}  // namespace game
