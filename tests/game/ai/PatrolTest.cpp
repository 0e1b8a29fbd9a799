// The calm states on a baked floor: a patrol walking its loop, guards sharing a route, a
// guard going back to its post and facing its way.
#include "NavFloorFixture.h"

#include "game/ai/AIStatesManager.h"
#include "game/ai/PatrollingPath.h"
#include "game/ai/PatrollingState.h"
#include "game/ai/PatrollingWaypoint.h"
#include "game/ai/SecurityState.h"

namespace aitest {
namespace {

using game::PatrollingPath;
using game::PatrollingState;
using game::PatrollingWaypoint;

// Builds routes and calm guards on the baked floor. The waypoints member collects the points of
// each route in creation order, so an index in it equals the position on the loop as long as a
// test makes one route.
class CalmStates : public NavFloorTest {
protected:
    /// A looped route through floor points, in order.
    PatrollingPath* MakeRoute(const std::vector<ef::Vector3>& points) {
        auto* route = ef::GameObject::Create("Route");
        for (size_t i = 0; i < points.size(); ++i) {
            auto* w = ef::GameObject::Create("Waypoint " + std::to_string(i + 1), route->GetTransform());
            w->GetTransform()->SetPosition(points[i]);
            waypoints.push_back(w->AddComponent<PatrollingWaypoint>());
        }
        // Added last, when the waypoints are already children of the route, since the loop is made
        // from those children in order.
        return route->AddComponent<PatrollingPath>();
    }
    /// A patrol guard on `route`, its machine started.
    PatrollingState* MakePatrol(ef::Vector3 at, PatrollingPath* route, const std::string& name = "Guard") {
        AIMovementController* legs = MakeGuard(at, 360, 0.3f, name);
        auto* patrol = legs->GetGameObject()->AddComponent<PatrollingState>();
        patrol->_path = route;
        patrol->_movementController = legs;
        // A patrol of 1000 s outlasts the longest run here, 30 s, so the guard does not leave its
        // route because its time is up.
        patrol->_patrolDuration = {1000, 1000};
        auto* machine = legs->GetGameObject()->AddComponent<game::AIStatesManager>();
        machine->PatrolingState = patrol;
        // Activated after the state and its fields are set, as the start state is entered from
        // here and needs its path and legs.
        machine->Activate();
        return patrol;
    }
    int Occupied() const {
        int n = 0;
        for (auto* w : waypoints) n += w->IsOccupied() ? 1 : 0;
        return n;
    }
    // Gives -1 for null or for a waypoint that is not in the list.
    int IndexOf(const PatrollingWaypoint* w) const {
        for (size_t i = 0; i < waypoints.size(); ++i)
            if (waypoints[i] == w) return static_cast<int>(i);
        return -1;
    }

    std::vector<PatrollingWaypoint*> waypoints;
};

// Samples the patrol once per frame and records a waypoint index whenever the current waypoint
// changes. The sides of the square are 10 m, about 4 s each at 2.5 m/s, so 30 s leaves room for
// the five changes asked for below.
TEST_F(CalmStates, APatrolWalksItsLoopInOrderHoldingTheWaypointsBehindAndAhead) {
    PatrollingPath* route = MakeRoute({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
    PatrollingState* patrol = MakePatrol({-5, 0, -5}, route);
    ef::Transform* body = patrol->GetTransform();

    std::vector<int> visited{IndexOf(patrol->CurrentWaypoint())};
    int wrongHolds = 0;
    float farthestAtSwitch = 0;
    Run(30, [&] {
        const int now = IndexOf(patrol->CurrentWaypoint());
        if (now != visited.back()) {
            // Measured before the new index is pushed, while visited.back() is still the waypoint
            // just reached. A switch made too early shows up as a large distance here.
            farthestAtSwitch = std::max(farthestAtSwitch, FlatDistance(body->GetPosition(), waypoints[visited.back()]->Position()));
            visited.push_back(now);
        }
        // Bad frames are summed and checked once after the run, so a broken hold gives one failure
        // instead of up to 1800.
        wrongHolds += Occupied() == 2 ? 0 : 1;
    });
    ASSERT_GE(visited.size(), 6u) << "the patrol stalled at waypoint " << visited.back() + 1;
    // The remainder closes the loop: after index 3 comes (3 + 1) % 4 = 0.
    for (size_t i = 1; i < visited.size(); ++i) EXPECT_EQ(visited[i], (visited[i - 1] + 1) % 4) << "step " << i;
    EXPECT_LT(farthestAtSwitch, 1.0f) << "went on to the next waypoint before reaching the last";
    EXPECT_EQ(wrongHolds, 0) << "a patrol holds the waypoint it left and the one it walks to";
}

TEST_F(CalmStates, AGuardFindingTheNearestWaypointTakenGetsAnotherOne) {
    PatrollingPath* route = MakeRoute({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}});
    // The asking point is about 1.4 m from the first waypoint and 9 m from the second, so the free
    // nearest one is unambiguous.
    EXPECT_EQ(route->GetClosestWaypoint({-4, 0, -4}), waypoints[0]);
    waypoints[0]->SetOccupationState(true);
    // Asked twenty times, so that a choice that varies between calls would have to avoid the taken
    // waypoint each time.
    for (int i = 0; i < 20; ++i) EXPECT_NE(route->GetClosestWaypoint({-4, 0, -4}), waypoints[0]);
    // The loop closes from the last child to the first.
    EXPECT_EQ(waypoints[2]->NextWaypoint(), waypoints[0]);
    // The backward link has to close the loop too, from the first child to the last.
    EXPECT_EQ(waypoints[0]->PreviousWaypoing(), waypoints[2]);
}

TEST_F(CalmStates, AnEmptyRouteWarnsAndItsGuardStandsStill) {
    auto* empty = ef::GameObject::Create("Empty Route")->AddComponent<PatrollingPath>();
    PatrollingState* patrol = MakePatrol({0, 0, 0}, empty);
    Run(1);
    bool warned = false, reported = false;
    for (const auto& l : logs) {
        // This message says that the route is empty and must be filled or deleted. It is compared
        // whole, with the route's object name inside it, while the next one is only searched for
        // as part of a line.
        warned |= l == "Маршрут Empty Route пустой. Для корректной работы его нужно заполнить/удалить.";
        reported |= l.find("PatrollingState on 'Guard': _path has no waypoints") != std::string::npos;
    }
    EXPECT_TRUE(warned);
    EXPECT_TRUE(reported);
    EXPECT_LT(FlatDistance(patrol->GetTransform()->GetPosition(), {0, 0, 0}), 0.01f);
}

// The guard starts 3 m to the +x side of its post and so walks back facing -x, the opposite of the
// way the post faces. The walk takes about 1.2 s at 2.5 m/s and the half turn about 1 s at 180
// degrees per second, which fits well within the 5 s run.
TEST_F(CalmStates, APostGuardWalksBackToItsPostAndTurnsToItsWay) {
    AIMovementController* legs = MakeGuard({3, 0, 0}, 180, 0.3f);
    auto* post = ef::GameObject::Create("Post")->GetTransform();
    post->SetPosition({0, 0, 0});
    post->SetEulerAngles({0, 90, 0});  // facing +x
    auto* security = legs->GetGameObject()->AddComponent<game::SecurityState>();
    security->_aiMovementController = legs;
    security->_securityPoint = post;
    // A cooldown of 1000 s keeps looking around from turning the guard away before its heading is
    // checked.
    security->_lookAroundCooldown = {1000, 1000};
    auto* machine = legs->GetGameObject()->AddComponent<game::AIStatesManager>();
    // The type selects which state the machine starts in, so it has to agree with the state filled
    // in on the next line.
    machine->_aIType = game::AIType::Security;
    machine->SecurityState = security;
    machine->Activate();

    Run(5);
    EXPECT_LT(FlatDistance(legs->GetTransform()->GetPosition(), post->GetPosition()), 0.5f);
    // DeltaAngle gives the shortest signed difference, so a heading written as -270 would count as
    // 90.
    EXPECT_LE(std::fabs(ef::Math::DeltaAngle(Yaw(*legs->GetTransform()), 90)), 2.0f) << "not facing the post's way";
}

}  // namespace
}  // namespace aitest
