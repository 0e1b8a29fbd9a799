// The level checker on broken copies of level 10: every seeded fault is reported with the
// object it concerns and what is wrong. The shipped levels themselves are checked once, by
// the executable's --check-levels (tests/app/RunnerTest.cpp), which runs this same checker.
#include <functional>
#include <set>

#include <gmock/gmock.h>

#include "engine/serialize/PrefabExpander.h"
#include "game/game_controller/ShippedLevelFixture.h"
#include "game/level/LevelChecker.h"

using namespace gctest;
using ::testing::HasSubstr;

namespace {

using Scene = nlohmann::json;

/// Level 10 with its prefab instances expanded, so that a test can reach every object.
Scene ExpandedLevel10() {
    Scene scene = Scene::parse(ReadFile(ef::Paths::Asset("scenes/Level10.json")));
    scene["objects"] = ef::PrefabExpander().Expand(scene["objects"], "Level10.json");
    return scene;
}

// Returns a reference into the scene, so a fault can be written straight through it; the reference
// holds only until Remove replaces the object list. The first object of the name wins. A missing
// name throws, so a renamed object fails the test instead of leaving the copy unbroken.
Scene& Object(Scene& scene, const std::string& name) {
    for (Scene& o : scene["objects"])
        if (o["name"] == name) return o;
    throw std::runtime_error("no object '" + name + "' in level 10");
}

// The same rule for components: the first of the type, or an exception that names the object.
Scene& ComponentOf(Scene& object, const std::string& type) {
    for (Scene& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("object '" + object["name"].get<std::string>() + "' has no " + type);
}

/// Removes the object and everything below it.
void Remove(Scene& scene, const std::string& name) {
    std::set<std::string> gone{Object(scene, name)["id"].dump()};
    // Children may be listed before their parent, so passes repeat until one adds nothing. With a
    // grandchild G, a child C and the removed P listed in that order, the first pass adds C, the
    // second adds G and the third ends the loop.
    for (size_t before = 0; before != gone.size();) {
        before = gone.size();
        for (const Scene& o : scene["objects"])
            if (gone.count(o["parent"].dump())) gone.insert(o["id"].dump());
    }
    // Starts as an empty array and not as null, so the object list stays an array even when
    // nothing is kept.
    Scene kept = Scene::array();
    for (const Scene& o : scene["objects"])
        if (!gone.count(o["id"].dump())) kept.push_back(o);
    scene["objects"] = kept;
}

// Overwrites the height with 0 too, so it fits objects that stand on the floor.
void MoveTo(Scene& scene, const std::string& name, float x, float z) {
    Object(scene, name)["position"] = {x, 0, z};
}

std::vector<std::string> Lines(const std::vector<game::LevelFinding>& findings) {
    std::vector<std::string> lines;
    for (const auto& f : findings) lines.push_back(f.ToString());
    return lines;
}

// The fixture shares its name with the checker, so the tests have to reach the checker as
// game::LevelChecker.
class LevelChecker : public ShippedLevelTest {};

TEST_F(LevelChecker, NamesEachSeededFaultOfABrokenCopy) {
    struct Fault {
        const char* what;
        std::function<void(Scene&)> breakIt;
        const char* expected;       ///< a part of one finding's line
        const char* also = nullptr;  ///< and of another's, when the fault shows twice
    };
    // Each row breaks its own copy of the level and gives text that must appear in a finding. The
    // texts quote object names, fields and numbers, so a change to level 10 or to a finding's
    // wording may need a change here. The budget row shows the sum: a start of 8.0 m and pieces of
    // 16.0 m make 24.0 m.
    const Fault faults[] = {
        {"guard outside the walls", [](Scene& s) { MoveTo(s, "Door Guard", 20, -5); },
         "'Door Guard': the guard stands off the navigation mesh at (20.0, -5.0)"},
        {"waypoint outside the walls", [](Scene& s) { MoveTo(s, "South Route Waypoint 2", -20, -6); },
         "'South Route Waypoint 2' PatrollingWaypoint: a waypoint of route 'South Route' of guard 'South Patrol' is "
         "off the navigation mesh"},
        {"post outside the walls", [](Scene& s) { MoveTo(s, "Prison Guard Post", 1.4f, 30); },
         "'Prison Guard Post' SecurityState._securityPoint: the post of guard 'Prison Guard' is off the navigation mesh"},
        {"post beyond a shut door", [](Scene& s) { MoveTo(s, "Door Guard Post", 0, 1.0f); },
         "'Door Guard Post' SecurityState._securityPoint: guard 'Door Guard' cannot walk to the post"},
        {"button behind its own door", [](Scene& s) { MoveTo(s, "Office Door Button", -1.0f, -1.5f); },
         "'Office Door Button': no crawl from the base reaches the button"},
        {"budget too short for the prison",
         [](Scene& s) { ComponentOf(Object(s, "Octopus"), "LenthController")["_startMaxLenth"] = 8; },
         "'Prison': the tentacle cannot reach the prison within the level's length budget of 24.0 m (start 8.0 m, "
         "pieces 16.0 m): the shortest crawl from the base is"},
        {"a button that opens no door, so its door never opens",
         [](Scene& s) { ComponentOf(Object(s, "Office Door Button"), "DoorButton")["_door"] = nullptr; },
         "'Office Door Button' DoorButton._door: the button opens no door",
         "'Office Door' Door: no DoorButton._door nor DoorOpenTrigger._door names this door: it never opens"},
        {"room pointer without targets",
         [](Scene& s) { ComponentOf(Object(s, "North Office Entry Trigger"), "ArrowActivator")["_enemies"] = Scene::array(); },
         "'North Office Entry Trigger' ArrowActivator._enemies: the room pointer has no guard and no door button"},
        {"room pointer over the octopus's home",
         [](Scene& s) {
             // The volume is both moved and stretched, so that the octopus's start lies within it.
             Object(s, "South Office Entry Trigger")["position"] = {0, 0.6, -10.0};
             Object(s, "South Office Entry Trigger")["scale"] = {11.6, 1.2, 8.0};
         },
         "'South Office Entry Trigger': the room pointer's volume holds the octopus's start"},
        {"a camera without guards to send",
         [](Scene& s) { ComponentOf(Object(s, "Hall Camera"), "VideocameraSecurityHandler")["_enemies"] = Scene::array(); },
         "'Hall Camera' VideocameraSecurityHandler._enemies: the camera has no guard to send",
         "error: У Hall Camera не заданы security AI managers"},
        {"a camera without posts to send guards to",
         [](Scene& s) {
             // Both groups have to go, since with either one left the level would still have a
             // group of posts.
             Remove(s, "Hall Posts");
             Remove(s, "North Doorway Posts");
         },
         "'Hall Camera' SecurityPointsGroup: the level has no group of posts for the camera",
         "error: У Hall Camera не заданы security points groups"},
        {"a camera's post off the floor", [](Scene& s) { MoveTo(s, "Hall Posts Post 2", 1.2f, 40); },
         "'Hall Posts Post 2' SecurityPointsGroup._points: a post of group 'Hall Posts' that cameras send guards to is "
         "off the navigation mesh"},
        {"two guards of one name", [](Scene& s) { Object(s, "Aisle Guard")["name"] = "Cross Guard"; },
         "'Cross Guard': 2 guards share this name"},
        {"prop inside a pillar", [](Scene& s) { MoveTo(s, "Middle Safe", -2.6f, 2.6f); },
         "'Middle Safe': stands inside 'Pillar 1'"},
        {"no prison", [](Scene& s) { Remove(s, "Prison"); }, "OctopusPrison: the level has no prison: it cannot be won"},
        {"no safe zone", [](Scene& s) { Object(s, "Safe Zone")["layer"] = 0; },
         "no start safe zone (a trigger on layer 23) at the octopus's base"},
        {"an empty route, reported as the game reports it at run time",
         [](Scene& s) {
             // The route object itself stays: the fault is a route with no waypoints, not a
             // missing route.
             for (int i = 1; i <= 2; ++i) Remove(s, "Aisle Route Waypoint " + std::to_string(i));
         },
         "warning: Маршрут Aisle Route пустой. Для корректной работы его нужно заполнить/удалить."},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // Each row gets a fresh copy, since the faults would otherwise add up: a prison removed in
        // one row would still be missing in the next.
        Scene scene = ExpandedLevel10();
        fault.breakIt(scene);
        const auto lines = Lines(game::LevelChecker::CheckScene(*engine, scene, std::string("Broken ") + fault.what));
        // Other findings are allowed, because one fault can upset several checks, so a pass does
        // not show that this line is the only one. EXPECT rather than ASSERT lets the remaining
        // rows run after a failure.
        EXPECT_THAT(lines, ::testing::Contains(HasSubstr(fault.expected)));
        if (fault.also) {
            EXPECT_THAT(lines, ::testing::Contains(HasSubstr(fault.also)));
        }
    }
}

TEST_F(LevelChecker, ALevelWithoutGuardsIsReported) {
    Scene scene = ExpandedLevel10();
    for (const char* guard : {"South Patrol", "Door Guard", "Cross Guard", "Aisle Guard", "Prison Guard"}) Remove(scene, guard);
    // These components can refer to the guards just removed. Their lists are emptied so that no
    // reference to a missing guard is left in them, and the finding comes from the absence of
    // guards itself.
    for (Scene& o : scene["objects"])
        for (Scene& c : o["components"])
            if (c["type"] == "ArrowActivator" || c["type"] == "VideocameraSecurityHandler") c["_enemies"] = Scene::array();
    const auto lines = Lines(game::LevelChecker::CheckScene(*engine, scene, "No guards"));
    // The emptied room pointers and cameras may bring findings of their own, so the test looks for
    // this one among them.
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("PatrolingEnemy: the level has no guards")));
}

}  // namespace
