/*
 * Counts kills into streaks and turns the counts into badges on screen. Each kill reported by
 * Character restarts a timer and may push a number into a queue, while a separate routine drains
 * that queue at its own pace. The two sides share only the queue, so the end of a streak does not
 * cancel badges still waiting.
 */
#include "game/ai/MegakillController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "game/ai/Character.h"
#include "game/framework/CoroutineSupprot.h"

namespace game {

EF_REGISTER_COMPONENT(MegakillController)

namespace {
ef::Ref<MegakillController> g_megakillController;

// With no controller in the scene the section is a JSON null rather than a pair of zeros.
nlohmann::json StreakState() {
    MegakillController* controller = MegakillController::Instance();
    if (!controller) return nullptr;
    return {{"kills", controller->KillStreak()}, {"best", controller->BestStreak()}};
}
const ef::StateDumpSection streakSection("streak", StreakState);
}  // namespace

MegakillController* MegakillController::Instance() { return g_megakillController.Get(); }

void MegakillController::Awake() {
    g_megakillController = this;
    // Runs before the subscription, so no kill can start the timer with a negative delay.
    CheckTunables();
    Character::KillCounted().Subscribe({this, &MegakillController::CallDieEnemy});
}

// Disabling the controller stops its routines; the badges go on when it is back.
void MegakillController::OnEnable() { StartCoroutine(ShowBadges()); }

void MegakillController::OnDestroy() {
    Character::KillCounted().Unsubscribe({this, &MegakillController::CallDieEnemy});
    // The timer runs on the shared host and refers to this controller.
    CoroutineSupprot::StopSupprotCoroutine(this);
    // Cleared only if it still points here, so a controller that has since taken the place stays
    // registered.
    if (g_megakillController.Get() == this) g_megakillController.Reset();
}

void MegakillController::CheckTunables() {
    const std::string where = "MegakillController on '" + GetGameObject()->GetName() + "': ";
    if (!_streakVisualizerTemplate)
        ef::Log::Error(where + "_streakVisualizerTemplate is not set; streaks are counted but no badge is shown");
    // Takes the field by reference, so the corrected value is what the routines later wait for.
    auto notNegative = [&where](float& delay, const char* field) {
        if (delay >= 0) return;
        ef::Log::Error(where + field + " is " + std::to_string(delay) + ", a time cannot be negative; 0 is used");
        delay = 0;
    };
    notNegative(_resetStreakDelay, "_resetStreakDelay");
    notNegative(_minShowDelay, "_minShowDelay");
}

void MegakillController::CallDieEnemy() {
    // The old timer has to go first, or it would zero the streak in the middle of the new
    // interval.
    CoroutineSupprot::StopSupprotCoroutine(this);
    ++_killStreak;
    _bestStreak = std::max(_bestStreak, _killStreak);
    CoroutineSupprot::StartSupportCoroutine(this, StreakTimer());
    // A first kill queues nothing; three quick kills queue 2 and then 3.
    if (_killStreak > 1) _strekQueue.push_back(_killStreak);
}

ef::Routine MegakillController::StreakTimer() {
    co_await ef::WaitForSeconds(_resetStreakDelay);
    // The best streak and the queue are left alone.
    _killStreak = 0;
}

ef::Routine MegakillController::ShowBadges() {
    for (;;) {
        if (_strekQueue.empty()) {
            // Yields while there is nothing to show; without this wait the loop would never give
            // control back.
            co_await ef::WaitForEndOfFrame();
            continue;
        }
        ShowBadge(_strekQueue.front());
        // Removed before the wait, so a routine stopped during it and started again does not show
        // the same badge twice.
        _strekQueue.erase(_strekQueue.begin());
        co_await ef::WaitForSeconds(_minShowDelay);
    }
}

void MegakillController::ShowBadge(int streak) {
    StreakVisualizer* badgeTemplate = _streakVisualizerTemplate.Get();
    // The caller still removes the count, so the queue drains even without a template.
    if (!badgeTemplate) return;
    ef::GameObject* badge = Instantiate(badgeTemplate->GetGameObject());
    badge->SetActive(true);
    if (auto* visualizer = badge->GetComponent<StreakVisualizer>()) visualizer->Set(streak);
}

}  // namespace game
