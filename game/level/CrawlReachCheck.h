#pragma once
// Level check: what the tentacle must reach, it reaches within the level's whole length
// budget (the start budget and every loose piece) along the shortest crawl from the base,
// walls and closed doors in the way. A door counts as open once its floor button is
// reached, an automatic door always; every door needs one or the other.
#include <vector>

#include "game/level/LevelFinding.h"

namespace game {

class LevelSurvey;

class CrawlReachCheck {
public:
    /// Metres from a button's centre within which the head's presser touches its trigger.
    static constexpr float ButtonReach = 0.7f;
    /// Metres beyond the prison's blocker within which the head's attack volume strikes it.
    static constexpr float PrisonReach = 0.8f;
    /// Metres from a guard within which the head's grab volume takes him.
    static constexpr float GuardReach = 1.3f;

    static void Run(const LevelSurvey& survey, std::vector<LevelFinding>& findings);
};

}  // namespace game
