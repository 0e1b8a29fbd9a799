/*
 * Keeps the length budget and its ceiling and tells listeners when the used length meets the
 * budget. Start adds up the ceiling and launches Watch, which compares the movement's length with
 * the budget once a frame; AddLenth moves the budget between those checks.
 */
#include "game/octopus/LenthController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/octopus/LenthSource.h"
#include "game/octopus/Movment.h"

namespace game {

EF_REGISTER_COMPONENT(LenthController)

namespace {
LenthController* g_lenthController = nullptr;
}

void LenthController::Reflect(ef::TypeBuilder<LenthController>& t) {
    t.Field("_startMaxLenth", &LenthController::_startMaxLenth);
}

LenthController* LenthController::Instance() { return g_lenthController; }

void LenthController::Awake() { g_lenthController = this; }

void LenthController::OnDestroy() {
    if (g_lenthController == this) g_lenthController = nullptr;
}

void LenthController::Start() {
    _movment = ef::Ref<Movment>(Movment::Instance());
    _maxLenth = _currentMaxLenth = _startMaxLenth;
    // Pieces raise only the ceiling here: a start of 10 with two pieces of 2 gives a ceiling of 14
    // and a budget still at 10.
    for (LenthSource* piece : ef::Engine::Current().FindObjectsOfType<LenthSource>(true)) _maxLenth += piece->ExtraLenth();
    StartCoroutine(Watch());
}

float LenthController::CurrentLenth() const { return _movment ? _movment->Lenth() : 0.0f; }

void LenthController::AddLenth(float lenth) {
    _currentMaxLenth = std::clamp(_currentMaxLenth + lenth, 0.0f, _maxLenth);
    _maxLenthChanged.Invoke();
}

ef::Routine LenthController::Watch() {
    while (true) {
        co_await ef::WaitForEndOfFrame();
        float used = CurrentLenth();
        // The flag makes each event fire once per crossing instead of every frame; a used length
        // equal to the budget counts as reached.
        if (_currentMaxLenth <= used && !_maxLenthReachedFlag) {
            _maxLenthReachedFlag = true;
            _maxLenthReached.Invoke();
        } else if (_maxLenthReachedFlag && _currentMaxLenth > used) {
            _maxLenthReachedFlag = false;
            _maxLenthReset.Invoke();
        }
        co_await ef::NextFrame();
    }
}

}  // namespace game
