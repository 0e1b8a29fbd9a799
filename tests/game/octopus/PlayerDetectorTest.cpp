// The head's detectors: what each role reports of what it touches, the tentacle's own
// segments going in and out, enemies staying inside, and the two sizes.
#include <gmock/gmock.h>

#include "CombatFixture.h"
#include "game/octopus/FormMeshSegment.h"

using namespace octotest;
using game::PlayerDetector;

namespace {

// Moves detectors through boxes, guards and a prison and checks which events come out and when.
// Each test calls Build and makes its detectors; Record then turns their events into words in
// `events`. Reports of an enemy inside repeat while it stays, so they go to `enemyReports` with
// their frame number instead. The tests shift a transform, run Steps and only then read the lists,
// which have to be cleared between checks that share a fixture.
class Detectors : public CombatTest {
protected:
    /// Writes every event of `d` into `events` as a short word.
    void Record(PlayerDetector* d) {
        d->ObstacleEnter().Subscribe([this] { events.push_back("obstacle"); });
        d->ThrowableEnter().Subscribe([this](game::IThrowable*) { events.push_back("throwable"); });
        d->SafeZoneStateChanged().Subscribe([this](bool in) { events.push_back(in ? "safe in" : "safe out"); });
        d->DamagableEnter().Subscribe([this](game::IDamagable*) { events.push_back("damagable"); });
        d->SegmentEnter().Subscribe([this] { events.push_back("segment in"); });
        d->SegmentOut().Subscribe([this] { events.push_back("segment out"); });
        d->CharacterEnter().Subscribe([this](game::Character* c) { enemyReports.push_back({Frame(), c}); });
        // The parting event carries no character, so a listener cannot learn from it who left.
        d->CharacterOut().Subscribe([this](game::Character* c) {
            events.push_back("enemy out");
            EXPECT_EQ(c, nullptr);
        });
    }
    static int Frame() { return static_cast<int>(ef::Time::FrameCount()); }

    void MoveTo(PlayerDetector* d, ef::Vector3 p) { d->GetTransform()->SetPosition(p); }

    std::vector<std::string> events;
    struct Report {
        int step;
        game::Character* character;
    };
    std::vector<Report> enemyReports;
};

TEST_F(Detectors, EachRoleReportsOnlyWhatItIsFor) {
    Build();
    // Every visitor stands at z = 0, so a detector parked here is clear of them all between
    // visits.
    const ef::Vector3 away{0, 0, -20};
    struct Visitor {
        const char* name;
        ef::Vector3 at;
    };
    // Spaced 10 apart along x so that one is visited at a time. Each role's `expected` is read by
    // the same index, so a visitor added here needs an entry in every role.
    std::vector<Visitor> visitors{{"obstacle", {0, 0, 0}}, {"prop", {10, 0, 0}}, {"safe zone", {20, 0, 0}},
                                  {"damagable", {30, 0, 0}}, {"segment", {40, 0, 0}}};
    Box("Wall", visitors[0].at, {1, 1, 1}, PlayerDetector::ObstacleLayer);
    Box("Chair", visitors[1].at, {1, 1, 1}, PlayerDetector::ThrowableLayer)->AddComponent<FakeProp>();
    Box("Zone", visitors[2].at, {1, 1, 1}, PlayerDetector::SafeZoneLayer, true);
    Box("Crate", visitors[3].at, {1, 1, 1}, PlayerDetector::DamagableLayer)->AddComponent<FakePrison>();
    Box("Segment", visitors[4].at, {1, 1, 1}, PlayerDetector::SegmentLayer, true)
        ->AddComponent<game::FormMeshSegment>();

    using Words = std::vector<std::string>;
    struct Role {
        const char* name;
        bool grab, attack;
        std::vector<Words> expected;  // per visitor, after going in and out again
    };
    // One visit to an obstacle or a prop gives two words, to a damagable only one. An empty list
    // is a check as well: that role has to stay silent there.
    std::vector<Role> roles{
        {"head detector", false, false,
         {{"obstacle", "obstacle"}, {}, {"safe in", "safe out"}, {"damagable"}, {"segment in", "segment out"}}},
        {"attack trigger", false, true,
         {{}, {}, {"safe in", "safe out"}, {"damagable"}, {"segment in", "segment out"}}},
        {"grab trigger", true, false, {{}, {"throwable", "throwable"}, {}, {}, {}}},
    };
    for (const Role& role : roles) {
        PlayerDetector* d = MakeDetector(role.name, away, role.grab, role.attack);
        Record(d);
        for (size_t i = 0; i < visitors.size(); ++i) {
            SCOPED_TRACE(std::string(role.name) + " and " + visitors[i].name);
            events.clear();
            MoveTo(d, visitors[i].at);
            Steps(2);
            MoveTo(d, away);
            Steps(10);  // past the segment-out delay
            EXPECT_EQ(events, role.expected[i]);
        }
        // Record left this detector writing into `events`; removing it keeps its words out of the
        // next role's results.
        ef::Object::Destroy(d->GetGameObject());
        Steps(1);
    }
}

TEST_F(Detectors, SegmentOutWaitsUntilNoSegmentHasBeenInsideForAMoment) {
    Build();
    PlayerDetector* d = MakeDetector("Head", {0, 0, 0});
    Record(d);
    auto segment = [](const char* name, ef::Vector3 at) {
        auto* go = Box(name, at, {0.4f, 0.4f, 0.4f}, PlayerDetector::SegmentLayer, true);
        go->AddComponent<game::FormMeshSegment>();
        return go;
    };
    ef::GameObject* a = segment("A", {0, 0, 5});
    ef::GameObject* b = segment("B", {0, 0, 5});
    Steps(1);
    a->GetTransform()->SetPosition({0, 0, 0});
    Steps(2);
    // Only 0.2 from A's place, so both are inside together, and B's arrival must add no word.
    b->GetTransform()->SetPosition({0, 0, 0.2f});
    Steps(2);
    EXPECT_EQ(events, std::vector<std::string>{"segment in"}) << "only the first segment in is reported";

    a->GetTransform()->SetPosition({0, 0, 5});
    // Twenty steps are 0.4 s, well past the delay, so the silence is B's doing and not a wait
    // still running.
    Steps(20);
    EXPECT_EQ(events, std::vector<std::string>{"segment in"}) << "B is still inside";
    EXPECT_EQ(d->SegmentsInside(), 1);

    // B vanishes while inside instead of moving out, and the count must still fall to 0. Silence
    // after 6 steps and the word by 9 put the delay between 0.12 s and 0.18 s.
    ef::Object::Destroy(b);
    Steps(6);  // 0.12 s
    EXPECT_EQ(events, std::vector<std::string>{"segment in"});
    Steps(3);
    EXPECT_EQ(events, (std::vector<std::string>{"segment in", "segment out"}));
    EXPECT_EQ(d->SegmentsInside(), 0);
}

TEST_F(Detectors, AnEnemyInsideIsReportedEveryOtherStepAndGoneATenthOfASecondAfterItLeft) {
    Build();
    struct Case {
        const char* name;
        bool grabTrigger;
        bool grabbable;
        bool prison;
        bool reported;
    };
    const std::vector<Case> cases{
        {"attack trigger, guard that cannot be grabbed", false, false, false, true},
        {"attack trigger, guard that can be grabbed", false, true, false, false},
        {"attack trigger, the prison", false, false, true, true},
        {"grab trigger, guard that can be grabbed", true, true, false, true},
        {"grab trigger, guard that cannot be grabbed", true, false, false, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Guards and prisons of earlier cases stay in the scene, so each case is played 10 further
        // along x, out of their reach.
        x += 10;
        game::Character* expected = nullptr;
        if (c.prison) expected = MakePrison({x, 0, 0})->AsCharacter();
        else expected = AsCharacter(MakeGuard("Guard", {x, 0, 0}, c.grabbable));
        PlayerDetector* d = MakeDetector("Trigger", {x, 0, -5}, c.grabTrigger, !c.grabTrigger);
        Record(d);
        events.clear();
        enemyReports.clear();
        Steps(1);
        MoveTo(d, {x, 0, 0});
        Steps(11);
        if (!c.reported) {
            EXPECT_TRUE(enemyReports.empty());
        } else {
            // At one report every two steps, five in eleven steps means the first step brings
            // none: reports at 1, 3, 5, 7, 9 and 11 would make six.
            ASSERT_EQ(enemyReports.size(), 5u) << "ten steps of staying inside";
            for (size_t i = 0; i < enemyReports.size(); ++i) {
                EXPECT_EQ(enemyReports[i].character, expected);
                if (i > 0) EXPECT_EQ(enemyReports[i].step - enemyReports[i - 1].step, 2);
            }
        }
        MoveTo(d, {x, 0, -5});
        // Four steps are 0.08 s, short of the 0.1 s; the two that follow make it 0.12 s.
        Steps(4);
        EXPECT_EQ(events, std::vector<std::string>{}) << "not yet gone";
        Steps(2);
        // The grab trigger sends its parting event even for a guard it never reported, while the
        // attack trigger says nothing of one it ignored. A listener can therefore get an "out"
        // with no report before it.
        EXPECT_EQ(events, c.reported || c.grabTrigger ? std::vector<std::string>{"enemy out"} : std::vector<std::string>{})
            << "0.1 s after the last report";
        EXPECT_FALSE(d->EnemyInside());
        ef::Object::Destroy(d->GetGameObject());
    }
}

TEST_F(Detectors, TheVolumeTakesItsMovingSizeWhileTheFingerIsDown) {
    Build();
    PlayerDetector* d = MakeDetector("Head", {0, 0, 0});
    d->_idleScalePosition = {{0, 0, 0.1f}, {1, 1, 1}};
    d->_moveScalePosition = {{0, 0, 0.4f}, {2, 1, 3}};
    Steps(1);
    panel->PointerDown({100, 100});
    // No step runs between the press and this check, so the size has to change within the pointer
    // event itself; the release below is held to the same.
    EXPECT_EQ(d->GetTransform()->GetLocalPosition(), ef::Vector3(0, 0, 0.4f));
    EXPECT_EQ(d->GetTransform()->GetLocalScale(), ef::Vector3(2, 1, 3));
    panel->PointerUp({100, 100});
    EXPECT_EQ(d->GetTransform()->GetLocalPosition(), ef::Vector3(0, 0, 0.1f));
    EXPECT_EQ(d->GetTransform()->GetLocalScale(), ef::Vector3(1, 1, 1));
}

}  // namespace
