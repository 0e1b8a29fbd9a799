// Trigger volumes report what enters, stays and leaves, in exact enter/exit pairs even
// when a side is disabled, deactivated or destroyed while inside.
#include "PhysicsFixture.h"

namespace ef::test {

/// Switches a visitor's collider off as soon as it arrives (as a pick-up does).
class Grabber : public Component {
    EF_COMPONENT(Grabber, Component)
public:
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};
EF_REGISTER_COMPONENT(Grabber)

namespace {

class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        zoneLog = zone->AddComponent<EventLog>();
        visitor = Sphere("Visitor", {-5, 0, 0}, 0.25f);
        visitorLog = visitor->AddComponent<EventLog>();
    }
    void MoveVisitor(const Vector3& p) { visitor->GetTransform()->SetPosition(p); }

    GameObject* zone = nullptr;
    GameObject* visitor = nullptr;
    EventLog* zoneLog = nullptr;
    EventLog* visitorLog = nullptr;
};

TEST_F(TriggerTest, StaticVisitorMovedThroughGetsEnterStaysAndExitOnBothSides) {
    Step(3);
    EXPECT_TRUE(zoneLog->events.empty());
    MoveVisitor({0, 0, 0});
    Step(3);
    MoveVisitor({5, 0, 0});
    Step(3);
    std::vector<std::string> zoneSaw{"TriggerEnter:Visitor", "TriggerStay:Visitor", "TriggerStay:Visitor",
                                     "TriggerExit:Visitor"};
    EXPECT_EQ(zoneLog->events, zoneSaw);
    EXPECT_EQ(visitorLog->Changes(), (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone"}));
}

TEST_F(TriggerTest, ExitIsDeliveredWhenEitherSideStopsBeingInTheWorld) {
    struct Case {
        const char* name;
        std::function<void()> leave, back;
    };
    std::vector<Case> cases{
        {"trigger collider disabled", [this] { zone->GetComponent<BoxCollider>()->SetEnabled(false); },
         [this] { zone->GetComponent<BoxCollider>()->SetEnabled(true); }},
        {"visitor collider disabled", [this] { visitor->GetComponent<SphereCollider>()->SetEnabled(false); },
         [this] { visitor->GetComponent<SphereCollider>()->SetEnabled(true); }},
        {"visitor deactivated", [this] { visitor->SetActive(false); }, [this] { visitor->SetActive(true); }},
        {"trigger object deactivated", [this] { zone->SetActive(false); }, [this] { zone->SetActive(true); }},
    };
    MoveVisitor({0, 0, 0});
    Step(2);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        zoneLog->Clear();
        visitorLog->Clear();
        c.leave();
        EXPECT_EQ(zoneLog->Changes(), std::vector<std::string>{"TriggerExit:Visitor"}) << "at once";
        EXPECT_EQ(visitorLog->Changes(), std::vector<std::string>{"TriggerExit:Zone"});
        Step(2);
        EXPECT_EQ(zoneLog->Count("TriggerStay:Visitor"), 0);
        c.back();
        Step(2);
        EXPECT_EQ(zoneLog->Changes(), (std::vector<std::string>{"TriggerExit:Visitor", "TriggerEnter:Visitor"}))
            << "back inside: a fresh enter";
        EXPECT_EQ(zoneLog->Count("TriggerStay:Visitor"), 1);
    }
}

TEST_F(TriggerTest, DestroyedVisitorSendsItsExitWhenItGoes) {
    MoveVisitor({0, 0, 0});
    Step(2);
    zoneLog->Clear();
    Object::Destroy(visitor);
    engine.Frame(kStep);  // the physics step still sees it; destruction ends the frame
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"TriggerStay:Visitor", "TriggerExit:Visitor"}));
    Step(2);
    EXPECT_EQ(zoneLog->events.size(), 2u);
}

TEST_F(TriggerTest, DisablingTheOtherSideInsideACallbackStillPairsEnterAndExit) {
    zone->AddComponent<Grabber>();
    MoveVisitor({0, 0, 0});
    Step(3);
    EXPECT_EQ(zoneLog->Changes(), (std::vector<std::string>{"TriggerEnter:Visitor", "TriggerExit:Visitor"}));
    EXPECT_EQ(visitorLog->Changes(), (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone"}));
}

TEST_F(TriggerTest, FallingBodyEntersAndTriggersMeetTriggers) {
    GameObject* ball = Sphere("Ball", {0, 4, 0}, 0.25f);
    ball->AddComponent<Rigidbody>();
    GameObject* detector = Sphere("Detector", {6, 0, 0}, 0.5f, true);
    auto* detectorLog = detector->AddComponent<EventLog>();
    Step(80);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Ball"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit:Ball"), 1) << "fell through: a trigger does not block";
    EXPECT_LT(ball->GetTransform()->GetPosition().y, -2.0f);
    detector->GetTransform()->SetPosition({0.8f, 0, 0});
    Step();
    EXPECT_EQ(detectorLog->Changes(), std::vector<std::string>{"TriggerEnter:Zone"});
}

TEST_F(TriggerTest, ChildTriggerReportsToItsBodysObjectToo) {
    GameObject* prop = Sphere("Prop", {-5, 0, 0}, 0.25f);
    auto* propLog = prop->AddComponent<EventLog>();
    auto* body = prop->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    GameObject* killer = Sphere("Killer", {-5, 0, 0}, 0.4f, true);
    killer->GetTransform()->SetParent(prop->GetTransform());
    auto* killerLog = killer->AddComponent<EventLog>();
    prop->GetTransform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(killerLog->Count("TriggerEnter:Zone"), 1);
    EXPECT_EQ(propLog->Count("TriggerEnter:Zone"), 2) << "the body's own sphere and its child trigger";
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Killer"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Prop"), 1);
    EXPECT_EQ(killerLog->Count("TriggerEnter:Prop"), 0) << "a body's parts do not meet each other";
}

TEST_F(TriggerTest, LayerMatrixAndLayerChangesDecideWhoMeets) {
    zone->SetLayer(28);
    visitor->SetLayer(30);
    Physics::IgnoreLayerCollision(28, 30);
    MoveVisitor({0, 0, 0});
    Step(2);
    EXPECT_TRUE(zoneLog->events.empty());
    visitor->SetLayer(31);  // a layer change at run time is picked up at the next step
    Step(2);
    EXPECT_EQ(zoneLog->Changes(), std::vector<std::string>{"TriggerEnter:Visitor"});
    visitor->SetLayer(30);
    Step();
    EXPECT_EQ(zoneLog->Changes(), (std::vector<std::string>{"TriggerEnter:Visitor", "TriggerExit:Visitor"}));
    Physics::IgnoreLayerCollision(28, 30, false);
    Step();
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Visitor"), 2);
}

TEST_F(TriggerTest, ExitsComeBeforeEntersWithinAStep) {
    GameObject* second = Box("Second", {4, 0, 0}, {2, 2, 2}, true);
    MoveVisitor({0, 0, 0});
    Step();
    visitorLog->Clear();
    MoveVisitor({4, 0, 0});
    Step();
    EXPECT_EQ(visitorLog->events, (std::vector<std::string>{"TriggerExit:Zone", "TriggerEnter:Second"}));
    (void)second;
}

TEST_F(TriggerTest, SwitchingATriggerToSolidTurnsOverlapIntoContact) {
    GameObject* ball = Sphere("Ball", {0, 0.5f, 0}, 0.25f);
    auto* ballLog = ball->AddComponent<EventLog>();
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    Step(2);
    EXPECT_EQ(ballLog->Changes(), std::vector<std::string>{"TriggerEnter:Zone"});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(false);
    Step(2);
    EXPECT_EQ(ballLog->Changes(),
              (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone", "CollisionEnter:Zone"}));
}

TEST_F(TriggerTest, ATriggerJumpedOutOfAnotherLeavesIt) {
    // A point found while the probe's centre sat inside the volume must not survive the
    // jump out as "deep penetration": the pair would never end.
    for (int round = 0; round < 9; ++round) {
        SCOPED_TRACE(round);
        const float x = 10.0f * (round + 1);
        GameObject* body = Box("Body", {x, 0, 0}, {0.5f, 1.8f, 0.5f});
        GameObject* volume = Box("Volume", {x, 0, 0}, {1, 1, 1}, true);
        volume->GetTransform()->SetParent(body->GetTransform(), true);
        GameObject* probe = Sphere("Probe", {x, 0, -5}, 0.5f, true);
        auto* log = probe->AddComponent<EventLog>();
        Step(1);
        probe->GetTransform()->SetPosition({x, 0, 0});
        Step(11);
        probe->GetTransform()->SetPosition({x, 0, -5});
        Step(2);
        log->Clear();
        Step(10);
        EXPECT_EQ(log->Count("TriggerStay:Volume"), 0);
    }
}

}  // namespace
}  // namespace ef::test
