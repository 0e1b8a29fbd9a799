#pragma once
// Kill streaks: kills that follow each other within _resetStreakDelay seconds form a
// streak, and from its second kill on each kill queues a badge for its count. Badges
// are shown in order, at most one per _minShowDelay seconds, however fast the kills
// come. A scene singleton; a kill is counted once per guard, when its damage is applied
// (Character::KillCounted).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/ai/StreakVisualizer.h"

namespace game {

class MegakillController : public ef::Behaviour {
    EF_COMPONENT(MegakillController, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<MegakillController>& t) {
        t.Field("_resetStreakDelay", &MegakillController::_resetStreakDelay)
            .Field("_minShowDelay", &MegakillController::_minShowDelay)
            .Field("_streakVisualizerTemplate", &MegakillController::_streakVisualizerTemplate);
    }

    static MegakillController* Instance();

    /// One more kill: the streak timer starts again (on the shared routine host, keyed by
    /// this controller), and a streak of two or more queues its badge.
    void CallDieEnemy();

    int KillStreak() const { return _killStreak; }
    /// The longest streak of this scene so far.
    int BestStreak() const { return _bestStreak; }
    /// Streak counts waiting for their badge, oldest first.
    const std::vector<int>& StrekQueue() const { return _strekQueue; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    float _resetStreakDelay = 0;  ///< seconds (scaled) after the last kill at which the streak ends
    float _minShowDelay = 0;      ///< seconds (scaled) between two badges
    ef::Ref<StreakVisualizer> _streakVisualizerTemplate;

private:
    ef::Routine StreakTimer();
    ef::Routine ShowBadges();
    void ShowBadge(int streak);
    void CheckTunables();

    std::vector<int> _strekQueue;
    int _killStreak = 0;
    int _bestStreak = 0;
};

}  // namespace game
