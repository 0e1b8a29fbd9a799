#pragma once
// Slides and scales an interface element between its placed position (shown) and a
// position offset from it (hidden), in real time so it also plays while the game is
// paused. Panels, buttons, the wallet, the gauge and the shop drive it with Show and
// Hide; both are idempotent.
//
// The two slides are prepared once and replayed: a replayed slide starts again from the
// pose the element had when that slide first played (the show slide from the hidden
// pose, the hide slide from the shown one), so reversing a slide half-way jumps first.
#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

namespace game {

class UIMoveTween : public ef::Behaviour {
    EF_COMPONENT(UIMoveTween, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<UIMoveTween>& t) {
        t.Field("_startBias", &UIMoveTween::_startBias)
            .Field("_hideScale", &UIMoveTween::_hideScale)
            .Field("_showScale", &UIMoveTween::_showScale)
            .Field("duration", &UIMoveTween::duration)
            .Field("_atStartPosition", &UIMoveTween::_atStartPosition)
            .Field("_deactivateOnHide", &UIMoveTween::_deactivateOnHide)
            .Method("Show", &UIMoveTween::Show)
            .Method("Hide", &UIMoveTween::Hide);
    }

    /// Before the first frame: takes the placed position, works out the hidden one and
    /// prepares both slides (paused); puts the element in its hidden pose when it starts
    /// hidden, and deactivates it when it deactivates on hide.
    void Start() override;
    void OnDestroy() override;

    /// Activates the element and plays the show slide, unless shown already.
    void Show();
    /// Plays the hide slide, unless hidden already; deactivates the element at its end
    /// when it deactivates on hide.
    void Hide();

    bool IsShown() const { return _isShown; }
    /// Seconds of each slide.
    float Duratuin() const { return duration; }
    ef::Vector3 DefaultPosition() const { return _defaultPosition; }
    ef::Vector3 StartPosition() const { return _startPosition; }

    /// Screen pixels per canvas unit of the interface canvas (the level's adaptive
    /// screen's, else the canvas above `element`; 1 without one).
    static float CanvasScaleFactor(const ef::Component* element);

    // Set up from code (tests and generated interfaces).
    void Configure(ef::Vector3 startBias, float seconds, bool atStartPosition, bool deactivateOnHide) {
        _startBias = startBias;
        duration = seconds;
        _atStartPosition = atStartPosition;
        _deactivateOnHide = deactivateOnHide;
    }

private:
    /// Start's work, done at most once; Show or Hide called by another element's Start
    /// before this one's own Start runs it early.
    void Prepare();

    ef::Vector3 _startBias{0, 0, 0};  ///< canvas units, hidden position minus placed position
    ef::Vector3 _hideScale{1, 1, 1};
    ef::Vector3 _showScale{1, 1, 1};
    float duration = 0.3f;  ///< seconds of real time per slide
    bool _atStartPosition = false;
    bool _deactivateOnHide = false;

    ef::Vector3 _defaultPosition{0};  ///< world (screen pixels)
    ef::Vector3 _startPosition{0};
    ef::Sequence _showAniamationTween;
    ef::Sequence _hideAniamationTween;
    bool _isShown = true;
    bool _prepared = false;
};

}  // namespace game
