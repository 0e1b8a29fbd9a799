#pragma once
// The tentacle's length budget: starts at the level's value, grows with collected
// pieces up to a ceiling (start + every piece present at the start), and announces at
// the end of each frame when the used length reaches it and when it is below it again.
// The movement enforces it by ignoring forward steps at or above the budget.
#include "engine/core/Behaviour.h"
#include "game/framework/Handlers.h"

namespace game {

class Movment;

class LenthController : public ef::Behaviour {
    EF_COMPONENT(LenthController, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<LenthController>& t);
    static LenthController* Instance();

    SimpleHandler::Access& MaxLenthChanged() { return _maxLenthChanged; }
    SimpleHandler::Access& MaxLenthReached() { return _maxLenthReached; }
    SimpleHandler::Access& MaxLenthReset() { return _maxLenthReset; }

    /// Grows (or with a negative value shrinks) the budget within [0, MaxLenth].
    void AddLenth(float lenth);
    float CurrentLenth() const;
    float CurrentMaxLenth() const { return _currentMaxLenth; }
    float MaxLenth() const { return _maxLenth; }
    bool IsMaxLenthReached() const { return _maxLenthReachedFlag; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    float _startMaxLenth = 10;  ///< set per level in the scene

private:
    ef::Routine Watch();

    SimpleHandler _maxLenthChanged, _maxLenthReached, _maxLenthReset;
    float _maxLenth = 0;
    float _currentMaxLenth = 0;
    ef::Ref<Movment> _movment;
    bool _maxLenthReachedFlag = false;
};

}  // namespace game
