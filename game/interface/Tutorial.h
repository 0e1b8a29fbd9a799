#pragma once
// The menu's hint (a pointing hand): hidden at first, shown after `_showDelay` seconds
// unless the player has tapped meanwhile, it glides to `_shopPoint` while the shop's
// carousel is open and back when it closes, and goes for good at the first tap.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace ef {
class Transform;
}

namespace game {

class LevelController;
class InputPanel;
class ScrollRectSelector;

class Tutorial : public ef::Behaviour {
    EF_COMPONENT(Tutorial, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<Tutorial>& t);

    void Start() override;
    void OnDestroy() override;
    /// Shows the hint unless the player has tapped (scheduled by Start).
    void WaitShow();

    bool IsCompleted() const { return _isCompleted; }

    ef::Ref<ScrollRectSelector> _scrollRect;
    ef::Ref<ef::Transform> _shopPoint;
    float _showDelay = 1.5f;  ///< seconds of game time

private:
    void OnPaddnigChanged(bool value);
    void OnTap(ef::Vector3 point);
    void OnLevelStarted();

    ef::Vector3 _defaultPoint{0};
    bool _isCompleted = false;
    ef::Ref<LevelController> _level;
    ef::Ref<InputPanel> _input;
    bool _followsCarousel = false;
};

}  // namespace game
