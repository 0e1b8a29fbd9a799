/*
 * Tests a level by crawling a grid as the tentacle would and reports what cannot be reached or
 * opened. Run gathers the door leaves and the automatic doors, which form the first set of open
 * doors, and reports buttons and doors with no link. If the level has an octopus, it builds the
 * map and widens the open set until no further button comes within budget. Buttons, prisons and
 * guards are then measured against the distances left in that map, so the doors must settle first.
 */
#include "game/level/CrawlReachCheck.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/ai/PatrollingPath.h"
#include "game/ai/PatrollingWaypoint.h"
#include "game/level/CrawlMap.h"
#include "game/level/Door.h"
#include "game/level/DoorButton.h"
#include "game/level/DoorOpenTrigger.h"
#include "game/level/LevelSurvey.h"
#include "game/level/OctopusPrison.h"

namespace game {

namespace {

// One decimal only, so a crawl of 20.04 m against a budget of 20 m gives a finding in which both
// read 20.0 m.
std::string Metres(float m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", m);
    return text;
}

const std::string& NameOf(const ef::Component& c) { return c.GetGameObject()->GetName(); }

// Gives -1 for an empty reference as well as for a door the survey does not list, so callers test
// the sign before they index.
int DoorIndex(const LevelSurvey& s, const Door* door) {
    auto found = std::find(s.doors.begin(), s.doors.end(), door);
    return found == s.doors.end() ? -1 : static_cast<int>(found - s.doors.begin());
}

/// Every door's leaf colliders, and which doors open by themselves.
CrawlMap::DoorLeaves LeavesOf(const LevelSurvey& s, std::vector<bool>& automatic) {
    CrawlMap::DoorLeaves leaves(s.doors.size());
    automatic.assign(s.doors.size(), false);
    for (size_t d = 0; d < s.doors.size(); ++d)
        for (const auto& leaf : {s.doors[d]->_leftDoor, s.doors[d]->_rightDoor})
            if (leaf)
                for (ef::Collider* c : leaf->GetGameObject()->GetComponentsInChildren<ef::Collider>(true))
                    leaves[d].push_back(c);
    // An automatic door is taken as open for the whole check, though in play it opens only while
    // something is in its zone.
    for (DoorOpenTrigger* trigger : s.automaticTriggers)
        if (int d = DoorIndex(s, trigger->_door.Get()); d >= 0) automatic[static_cast<size_t>(d)] = true;
    return leaves;
}

void CheckOpeners(const LevelSurvey& s, const std::vector<bool>& automatic, std::vector<LevelFinding>& findings) {
    for (DoorButton* button : s.buttons)
        if (!button->_door) findings.push_back({NameOf(*button), "DoorButton._door", "the button opens no door"});
    for (size_t d = 0; d < s.doors.size(); ++d) {
        const bool pressed = std::any_of(s.buttons.begin(), s.buttons.end(),
                                         [&](const DoorButton* b) { return b->_door.Get() == s.doors[d]; });
        if (!pressed && !automatic[d])
            findings.push_back({NameOf(*s.doors[d]), "Door",
                                "no DoorButton._door nor DoorOpenTrigger._door names this door: it never opens"});
    }
}

/// Crawls again each time a button comes within reach, with its door open from then on.
void OpenReachableDoors(CrawlMap& map, const LevelSurvey& s, std::vector<bool>& open) {
    // A door opened in one pass counts from the next crawl on. If button A opens door 0 and button
    // B stands behind it, pass one opens door 0, pass two reaches B and pass three finds nothing
    // new. That last pass leaves the map's distances matching the final open set, which Run relies
    // on. Each repeat has opened at least one more door, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        map.Crawl(s.headStart, open);
        for (DoorButton* button : s.buttons) {
            const int d = DoorIndex(s, button->_door.Get());
            if (d < 0 || open[static_cast<size_t>(d)]) continue;
            if (map.DistanceTo(button->GetTransform()->GetPosition(), CrawlReachCheck::ButtonReach) <= s.TotalBudget())
                changed = open[static_cast<size_t>(d)] = true;
        }
    }
}

class Reach {
public:
    Reach(const LevelSurvey& s, std::vector<LevelFinding>& findings) : _s(s), _findings(findings) {}
    /// A finding when `crawl` metres are more than the budget allows.
    void Demand(const std::string& object, const std::string& what, float crawl) {
        // A crawl equal to the budget passes. Unreachable is infinity, so it exceeds any finite
        // budget and gets its own wording below.
        if (crawl <= _s.TotalBudget()) return;
        const std::string budget = "the level's length budget of " + Metres(_s.TotalBudget()) + " (start " +
                                   Metres(_s.startBudget) + ", pieces " + Metres(_s.pieceLength) + ")";
        if (crawl == CrawlMap::Unreachable)
            _findings.push_back({object, "", "no crawl from the base reaches " + what +
                                                 " (walls or doors that stay shut are in the way)"});
        else
            _findings.push_back({object, "", "the tentacle cannot reach " + what + " within " + budget +
                                                 ": the shortest crawl from the base is " + Metres(crawl)});
    }

private:
    const LevelSurvey& _s;
    std::vector<LevelFinding>& _findings;
};

// Reaching any one of the guard's places is enough. Places out of reach are infinity and drop out
// of the minimum: with the guard himself cut off, his post at 18 m and a waypoint at 14 m, the
// result is 14.
float GuardCrawl(const CrawlMap& map, const LevelSurvey::Guard& guard) {
    float best = map.DistanceTo(guard.enemy->GetTransform()->GetPosition(), CrawlReachCheck::GuardReach);
    if (guard.post) best = std::min(best, map.DistanceTo(guard.post->GetPosition(), CrawlReachCheck::GuardReach));
    if (guard.route)
        for (const auto& waypoint : guard.route->Waypoints())
            if (waypoint) best = std::min(best, map.DistanceTo(waypoint->Position(), CrawlReachCheck::GuardReach));
    return best;
}

float PrisonCrawl(const CrawlMap& map, const OctopusPrison& prison) {
    if (prison._obstacle) return map.DistanceTo(prison._obstacle->GetBounds(), CrawlReachCheck::PrisonReach);
    // With no blocker there is no box to measure from, so the node's position is used with an
    // extra metre, 1.8 m in all.
    return map.DistanceTo(prison.GetTransform()->GetPosition(), 1.0f + CrawlReachCheck::PrisonReach);
}

}  // namespace

void CrawlReachCheck::Run(const LevelSurvey& s, std::vector<LevelFinding>& findings) {
    std::vector<bool> open;
    CrawlMap::DoorLeaves leaves = LeavesOf(s, open);
    // Done before the early returns, so missing links are reported even in a level without an
    // octopus or a floor.
    CheckOpeners(s, open, findings);
    if (!s.hasOctopus) return;
    CrawlMap map;
    map.Build(leaves);
    if (map.Empty()) {
        findings.push_back({"", "", "the level has no floor (no solid collider on layer 0) to crawl on"});
        return;
    }
    OpenReachableDoors(map, s, open);
    Reach reach(s, findings);
    for (DoorButton* button : s.buttons)
        reach.Demand(NameOf(*button), "the button", map.DistanceTo(button->GetTransform()->GetPosition(), ButtonReach));
    for (OctopusPrison* prison : s.prisons) reach.Demand(NameOf(*prison), "the prison", PrisonCrawl(map, *prison));
    for (const LevelSurvey::Guard& guard : s.guards)
        reach.Demand(NameOf(*guard.enemy), "the guard (nor his post or route)", GuardCrawl(map, guard));
}

}  // namespace game
