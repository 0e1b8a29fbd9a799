#pragma once
// Turns the player's one finger into game input: an invisible panel over the play
// area. A touch that begins on it (and not on a button above it) is a tap; while the
// finger stays down the panel reports, every physics step, the finger's offset from
// where the touch began — a floating stick anchored at the touch-down point. The very
// first tap of a level also starts the level.
#include "engine/core/Behaviour.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "game/framework/Handlers.h"

namespace game {

class InputPanel : public ef::Behaviour, public ef::IPointerDownHandler, public ef::IPointerUpHandler {
    EF_COMPONENT(InputPanel, ef::Behaviour)
public:
    using InputHandler = Event<ef::Vector3>;

    static void Reflect(ef::TypeBuilder<InputPanel>& t);
    static InputPanel* Instance();

    SimpleHandler::Access& TapUp() { return _tapUp; }
    SimpleHandler::Access& TapDown() { return _tapDown; }
    InputHandler::Access& DragDirection() { return _dragDirection; }
    InputHandler::Access& DragDirectionNoNormilize() { return _dragDirectionNoNormilize; }
    InputHandler::Access& TapDownPoint() { return _tapDownPoint; }
    InputHandler::Access& TapUpPoint() { return _tapUpPoint; }

    /// Stop or resume input; a stopped panel's object is inactive.
    void SetStop(bool value);
    bool IsStopped() const { return _isStopped; }
    bool IsDragged() const { return _isDragged; }

    /// The pointer went down or up on the panel (screen pixels, origin bottom-left).
    void PointerDown(ef::Vector2 position);
    void PointerUp(ef::Vector2 position);
    void OnPointerDown(ef::PointerEventData& e) override { PointerDown(e.position); }
    void OnPointerUp(ef::PointerEventData& e) override { PointerUp(e.position); }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    float _sensetivity = 1;

private:
    ef::Routine StartRoutine();
    void OnLevelFinish();
    void CopyFactors();
    ef::Vector3 CurrentPointer() const;

    SimpleHandler _tapUp, _tapDown;
    InputHandler _dragDirection, _dragDirectionNoNormilize, _tapDownPoint, _tapUpPoint;
    bool _isStopped = false;
    ef::Vector3 _startDragPoint{0};
    bool _isDragged = false;
    float _xNormolize = 1, _yNormolize = 1;
    bool _isFirstTap = true;
    bool _subscribedToFinish = false;
};

}  // namespace game
