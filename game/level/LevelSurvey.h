#pragma once
// What the level checker reads of a loaded level scene, gathered once: where the octopus
// starts and how long it can grow, its doors and what opens them, the prison, and each
// guard with the route or post it keeps. Inactive objects count (the roster holds its
// guards inactive for their first moments).
#include <vector>

#include "engine/math/Types.h"

namespace ef {
class Engine;
class Transform;
}  // namespace ef

namespace game {

class ArrowActivator;
class CollectableTentacle;
class Door;
class DoorButton;
class DoorOpenTrigger;
class OctopusPrison;
class PatrolingEnemy;
class PatrollingPath;
class SecurityPointsGroup;

class LevelSurvey {
public:
    struct Guard {
        PatrolingEnemy* enemy = nullptr;
        bool patrols = false;                ///< walks a route rather than keeping a post
        PatrollingPath* route = nullptr;     ///< its PatrollingState._path, when it patrols
        ef::Transform* post = nullptr;       ///< its SecurityState._securityPoint, when it keeps a post
    };

    static LevelSurvey Take(const ef::Engine& engine);

    bool hasOctopus = false;
    ef::Vector3 base{0};       ///< the octopus's root, where the tentacle grows from
    ef::Vector3 headStart{0};  ///< the head at the start, where every crawl begins
    float startBudget = 0;     ///< LenthController._startMaxLenth
    float pieceLength = 0;     ///< what every loose tentacle piece adds together
    std::vector<CollectableTentacle*> pieces;
    std::vector<Door*> doors;
    std::vector<DoorButton*> buttons;
    std::vector<DoorOpenTrigger*> automaticTriggers;
    std::vector<OctopusPrison*> prisons;
    std::vector<Guard> guards;
    std::vector<ArrowActivator*> roomPointers;
    std::vector<SecurityPointsGroup*> postGroups;  ///< where cameras send guards

    float TotalBudget() const { return startBudget + pieceLength; }
};

}  // namespace game
