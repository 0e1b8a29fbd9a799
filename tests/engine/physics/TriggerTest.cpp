// Trigger volumes report what enters, stays and leaves, in exact enter/exit pairs even
// when a side is disabled, deactivated or destroyed while inside.
#include "PhysicsFixture.h"

#include <btBulletDynamicsCommon.h>

namespace ef::test {

/// Switches a visitor's collider off as soon as it arrives (as a pick-up does).
class Grabber : public Component {
    EF_COMPONENT(Grabber, Component)
public:
    // Runs while the enter is being delivered, so the pair loses one side before its own enter has
    // been fully dealt with.
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};
EF_REGISTER_COMPONENT(Grabber)

/// Hears only that something stays inside, never the enter or the exit.
class StayCounter : public Component {
    EF_COMPONENT(StayCounter, Component)
public:
    int stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
};
EF_REGISTER_COMPONENT(StayCounter)

namespace {

class TriggerTest : public PhysicsTest {
protected:
    // The zone spans -1 to 1 on each axis and the visitor starts well outside it at x = -5.
    // Neither has a Rigidbody, so tests move them through their transforms. Both carry a log from
    // the start, so each side's events can be checked.
    void SetUp() override {
        zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        zoneLog = zone->AddComponent<EventLog>();
        visitor = Sphere("Visitor", {-5, 0, 0}, 0.25f);
        visitorLog = visitor->AddComponent<EventLog>();
    }
    // Only sets the transform; the tests run a step afterwards for the overlap to be noticed.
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
    // Three steps inside give one enter and two stays, since the step that reports the enter
    // reports no stay. Of the three steps after the move out, only the first adds an event.
    std::vector<std::string> zoneSaw{"TriggerEnter:Visitor", "TriggerStay:Visitor", "TriggerStay:Visitor",
                                     "TriggerExit:Visitor"};
    EXPECT_EQ(zoneLog->events, zoneSaw);
    // Changes leaves the stays out, so only the enter and the exit are compared.
    EXPECT_EQ(visitorLog->Changes(), (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone"}));
}

TEST_F(TriggerTest, ExitIsDeliveredWhenEitherSideStopsBeingInTheWorld) {
    struct Case {
        const char* name;
        // Each case takes one side out of the world and then puts it back. The cases share one
        // scene, so back must restore the overlap that the next case starts from.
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
        // The exits are checked before any step runs, so they have to be sent from within this
        // call. The log of a deactivated object must get its exit too.
        c.leave();
        EXPECT_EQ(zoneLog->Changes(), std::vector<std::string>{"TriggerExit:Visitor"}) << "at once";
        EXPECT_EQ(visitorLog->Changes(), std::vector<std::string>{"TriggerExit:Zone"});
        Step(2);
        // The pair is over, so the two steps with one side missing may not report it as staying.
        EXPECT_EQ(zoneLog->Count("TriggerStay:Visitor"), 0);
        c.back();
        // Nothing has moved, yet the return counts as new: the first step gives the enter and the
        // second the single stay checked below.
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
    // The visitor lives on until the end of the frame, which is why a last stay comes before the
    // exit.
    Object::Destroy(visitor);
    engine.Frame(kStep);  // the physics step still sees it; destruction ends the frame
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"TriggerStay:Visitor", "TriggerExit:Visitor"}));
    // A pair left behind for the destroyed visitor would add events here.
    Step(2);
    EXPECT_EQ(zoneLog->events.size(), 2u);
}

TEST_F(TriggerTest, DisablingTheOtherSideInsideACallbackStillPairsEnterAndExit) {
    // The zone now has two listeners, the log and the Grabber, and the Grabber ends the overlap
    // from inside its enter. Both logs must still show the enter before the exit, and each only
    // once over the three steps.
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
    // 80 steps are 1.6 s, time for the ball to drop from y = 4 through the zone and out below it.
    Step(80);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Ball"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit:Ball"), 1) << "fell through: a trigger does not block";
    EXPECT_LT(ball->GetTransform()->GetPosition().y, -2.0f);
    // At x = 0.8 with radius 0.5 the detector reaches in to x = 0.3, past the zone's face at x =
    // 1. Neither of the two has a body, and both are triggers.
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
    // Moving the parent carries the child trigger along, so both spheres arrive in the zone in the
    // same step.
    prop->GetTransform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(killerLog->Count("TriggerEnter:Zone"), 1);
    // An event goes to the object that holds the collider and also to the object that holds its
    // body. The killer's enter is therefore counted on the prop as well, while the killer hears
    // only its own.
    EXPECT_EQ(propLog->Count("TriggerEnter:Zone"), 2) << "the body's own sphere and its child trigger";
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Killer"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Prop"), 1);
    EXPECT_EQ(killerLog->Count("TriggerEnter:Prop"), 0) << "a body's parts do not meet each other";
}

TEST_F(TriggerTest, LayerMatrixAndLayerChangesDecideWhoMeets) {
    zone->SetLayer(28);
    visitor->SetLayer(30);
    // Set before the visitor moves in, so the pair is refused from the start and there is no enter
    // to undo.
    Physics::IgnoreLayerCollision(28, 30);
    MoveVisitor({0, 0, 0});
    Step(2);
    EXPECT_TRUE(zoneLog->events.empty());
    visitor->SetLayer(31);  // a layer change at run time is picked up at the next step
    Step(2);
    EXPECT_EQ(zoneLog->Changes(), std::vector<std::string>{"TriggerEnter:Visitor"});
    // Back on the ignored layer while still inside: the running pair has to end with an exit at
    // the next step.
    visitor->SetLayer(30);
    Step();
    EXPECT_EQ(zoneLog->Changes(), (std::vector<std::string>{"TriggerEnter:Visitor", "TriggerExit:Visitor"}));
    // Lifts the rule. Neither object moves, so the pair must be found again from the overlap
    // alone; the log was never cleared, hence a count of 2.
    Physics::IgnoreLayerCollision(28, 30, false);
    Step();
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Visitor"), 2);
}

TEST_F(TriggerTest, ACharactersOwnCollidersMakeNoTriggerPairsButTheRestOfTheWorldMeetsThem) {
    // A guard-like root inside the zone: a bone (kinematic body with a trigger), a body
    // volume, and a limb that falls onto a plate of its own.
    GameObject* root = GameObject::Create("Guard");
    // Parents a part to the root with its world position kept, and returns a new log on it. Parts
    // created elsewhere in the test join the guard only through this call.
    auto under = [&](GameObject* child) {
        child->GetTransform()->SetParent(root->GetTransform(), true);
        return child->AddComponent<EventLog>();
    };
    GameObject* bone = Sphere("Bone", {0, 0, 0}, 0.4f, true);
    bone->AddComponent<Rigidbody>()->SetKinematic(true);
    EventLog* boneLog = under(bone);
    EventLog* volumeLog = under(Box("Volume", {0, 0, 0}, {1, 1, 1}, true));
    GameObject* limb = Sphere("Limb", {0, 0.6f, 0}, 0.2f);
    limb->AddComponent<Rigidbody>();
    EventLog* limbLog = under(limb);
    under(Box("Plate", {0, 0, 0}, {1, 0.2f, 1}));
    // Called before the last part is added, so the rule has to cover children that join the root
    // later, not just those present now.
    Physics::IgnoreTriggerPairsWithin(root);
    EventLog* lateLog = under(Box("Late", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true));
    // 0.4 s is enough for the limb to fall from 0.6 onto the plate. The plate's top is at 0.1, so
    // a sphere of radius 0.2 rests with its centre near 0.3.
    Step(20);

    for (EventLog* log : {boneLog, volumeLog, lateLog}) {
        SCOPED_TRACE(log->GetGameObject()->GetName());
        // These three triggers overlap one another and the plate, so a pair inside the root would
        // show up as an extra enter.
        EXPECT_EQ(log->Changes(), std::vector<std::string>{"TriggerEnter:Zone"}) << "only the zone, outside the root";
    }
    EXPECT_EQ(limbLog->Changes(), (std::vector<std::string>{"TriggerEnter:Zone", "CollisionEnter:Plate"}))
        << "solid pairs within the root still collide";
    EXPECT_GT(limb->GetTransform()->GetPosition().y, 0.2f) << "resting on the plate";
    for (const char* name : {"Bone", "Volume", "Late", "Limb"}) EXPECT_EQ(zoneLog->Count(std::string("TriggerEnter:") + name), 1) << name;
}

TEST_F(TriggerTest, LayerRulesOfASceneDecideWhoMeetsUntilTheyGo) {
    zone->SetLayer(2);
    visitor->SetLayer(30);
    GameObject* other = Sphere("Other", {0, 0, 0}, 0.25f, false, 21);
    other->GetTransform()->SetPosition({0, 0, 0.5f});  // moved once: it meets static triggers
    GameObject* settings = GameObject::Create("Settings");
    // Kept inactive while the component is added and its rules are filled in, so that they take
    // effect, and their errors appear, on activation with the listener in place.
    settings->SetActive(false);
    auto* rules = settings->AddComponent<LayerCollisionSettings>();
    // The first rule is valid. The second names a layer that is refused, and the third has one
    // good entry and one bad one.
    rules->_rules = {{2, {30}}, {40, {1}}, {3, {1, 99}}};
    std::vector<std::string> errors;
    const int listener = Log::Subscribe([&](const std::string& text, const std::string&, LogKind kind) {
        if (kind == LogKind::Error) errors.push_back(text);
    });
    settings->SetActive(true);
    // The listener holds a reference to the local errors, and only messages from the activation
    // are wanted.
    Log::Unsubscribe(listener);
    // Must stop the test on a mismatch, as both entries are indexed next.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("LayerCollisionSettings on 'Settings': _rules[1].layer is 40"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("_rules[2].meets holds 99"), std::string::npos) << errors[1];
    MoveVisitor({0, 0, 0});
    Step(2);
    // The other sphere is also inside the zone but on layer 21, so it has to stay unheard while
    // the rules hold.
    EXPECT_EQ(zoneLog->Changes(), std::vector<std::string>{"TriggerEnter:Visitor"}) << "layer 2 meets 30 only";
    // Had the good half of the third rule been applied, layer 3 would meet only layer 1 and this
    // pair would be ignored.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 5)) << "a bad rule changes nothing";
    Object::Destroy(settings);
    Step(2);
    // The other sphere has not moved since, so its enter comes from the rules going away.
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Other"), 1) << "without the rules every layer meets again";
}

TEST_F(TriggerTest, ExitsComeBeforeEntersWithinAStep) {
    GameObject* second = Box("Second", {4, 0, 0}, {2, 2, 2}, true);
    MoveVisitor({0, 0, 0});
    Step();
    visitorLog->Clear();
    // The second zone spans x = 3 to 5, so this one jump leaves the first zone and enters the
    // second within a single step. The exact order of the list is what the test is about.
    MoveVisitor({4, 0, 0});
    Step();
    EXPECT_EQ(visitorLog->events, (std::vector<std::string>{"TriggerExit:Zone", "TriggerEnter:Second"}));
    (void)second;
}

TEST_F(TriggerTest, SwitchingATriggerToSolidTurnsOverlapIntoContact) {
    GameObject* ball = Sphere("Ball", {0, 0.5f, 0}, 0.25f);
    auto* ballLog = ball->AddComponent<EventLog>();
    auto* body = ball->AddComponent<Rigidbody>();
    // Keeps the ball where it is inside the zone, so the change of events comes from the switch
    // and not from movement.
    body->SetUseGravity(false);
    Step(2);
    EXPECT_EQ(ballLog->Changes(), std::vector<std::string>{"TriggerEnter:Zone"});
    // The overlap goes on, but its kind changes: the trigger pair must be closed with an exit
    // before the contact is reported.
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
        // Objects from earlier rounds stay in the scene, so each round works 10 m further along x,
        // from 10 to 90, out of their reach.
        const float x = 10.0f * (round + 1);
        GameObject* body = Box("Body", {x, 0, 0}, {0.5f, 1.8f, 0.5f});
        GameObject* volume = Box("Volume", {x, 0, 0}, {1, 1, 1}, true);
        volume->GetTransform()->SetParent(body->GetTransform(), true);
        GameObject* probe = Sphere("Probe", {x, 0, -5}, 0.5f, true);
        auto* log = probe->AddComponent<EventLog>();
        Step(1);
        // Puts the probe's centre exactly on the volume's centre, the deepest overlap there is.
        probe->GetTransform()->SetPosition({x, 0, 0});
        Step(11);
        probe->GetTransform()->SetPosition({x, 0, -5});
        Step(2);
        // The two steps before this leave room for the exit. A pair that never ended would go on
        // to report stays in the next ten steps.
        log->Clear();
        Step(10);
        EXPECT_EQ(log->Count("TriggerStay:Volume"), 0);
    }
}


// A pair with a trigger in it is made only while some side hears it; a listener joining
// or leaving an object that rests where it is changes the pairs at the next step.
class TriggerListenerTest : public PhysicsTest {
protected:
    // Here the visitor starts inside the zone and nobody listens. The three steps let the overlap
    // come to rest, so a listener added later can't owe its enter to a movement.
    void SetUp() override {
        zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        visitor = Sphere("Visitor", {0, 0, 0}, 0.25f);
        Step(3);
    }
    /// Bullet's pairs: one that nobody hears must not even be made.
    static int BulletPairs() { return PhysicsWorld::Get().Bullet().getPairCache()->getNumOverlappingPairs(); }

    GameObject* zone = nullptr;
    GameObject* visitor = nullptr;
};

TEST_F(TriggerListenerTest, AListenerAddedToARestingOverlapGetsItsEnterOnTheNextStep) {
    // A kinematic body carrying only a trigger, resting against a post.
    GameObject* prop = GameObject::Create("Prop");
    prop->GetTransform()->SetPosition({10, 0, 0});
    prop->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* child = Sphere("Child", {10, 0, 0}, 0.3f, true);
    child->GetTransform()->SetParent(prop->GetTransform(), true);
    // The post's near face is at z = 0.1, within the child's radius of 0.3, so the two overlap
    // from the start.
    Box("Post", {10, 0, 0.2f}, {0.2f, 2, 0.2f});
    Step(3);
    EXPECT_EQ(BulletPairs(), 0) << "nobody listens: no pair at all";
    struct Case {
        const char* name;
        GameObject* listener;
        const char* heard;
    };
    // The last case listens on the body's object, not on the child that holds the trigger. Each
    // case removes its log again, so the next one starts with no pairs.
    for (const Case& c : {Case{"on the trigger", zone, "TriggerEnter:Visitor"},
                          Case{"on the visitor", visitor, "TriggerEnter:Zone"},
                          Case{"on the body a child trigger rides", prop, "TriggerEnter:Post"}}) {
        SCOPED_TRACE(c.name);
        auto* log = c.listener->AddComponent<EventLog>();
        Step();
        EXPECT_EQ(log->events, std::vector<std::string>{c.heard});
        Step();
        // "Trigger" is 7 characters and "Enter" the next 5, so "TriggerEnter:Post" becomes
        // "TriggerStay:Post".
        EXPECT_EQ(log->Count(std::string(c.heard).replace(7, 5, "Stay")), 1) << "then it stays";
        engine.DestroyImmediate(log);
        Step();
        EXPECT_EQ(BulletPairs(), 0) << "the listener gone, so is the pair";
    }
}

TEST_F(TriggerListenerTest, ARemovedListenerEndsNothingTheOtherSideHearsAndARejoinedOneEntersAfresh) {
    auto* zoneLog = zone->AddComponent<EventLog>();
    auto* visitorLog = visitor->AddComponent<EventLog>();
    Step();
    ASSERT_EQ(BulletPairs(), 1);
    // The visitor's log alone now keeps the pair alive. Ending and remaking the pair would put an
    // exit and a second enter into that log.
    engine.DestroyImmediate(zoneLog);
    Step(2);
    EXPECT_EQ(visitorLog->events,
              (std::vector<std::string>{"TriggerEnter:Zone", "TriggerStay:Zone", "TriggerStay:Zone"}))
        << "the visitor still listens: no exit and enter in between";
    engine.DestroyImmediate(visitorLog);
    Step();
    EXPECT_EQ(BulletPairs(), 0);
    auto* back = zone->AddComponent<EventLog>();
    // The pair was dropped with its last listener, so the new one gets an enter and not a stay,
    // though nothing has moved.
    Step();
    EXPECT_EQ(back->events, std::vector<std::string>{"TriggerEnter:Visitor"});
}

TEST_F(TriggerListenerTest, EveryHookThatHearsKeepsItsPairsAndSolidPairsAreNeverDropped) {
    // Stays alone are heard; so is a disabled component, as contacts reach disabled
    // components (one may switch itself on in reply).
    auto* stays = zone->AddComponent<StayCounter>();
    Step(3);
    EXPECT_EQ(stays->stays, 2) << "the first step is the enter, which it does not hear";
    auto* disabled = visitor->AddComponent<EventLog>();
    disabled->SetEnabled(false);
    // The disabled log joined before this listener goes, so the pair is never without one. That is
    // why the log's first event is a stay.
    engine.DestroyImmediate(stays);
    Step();
    EXPECT_EQ(disabled->events, std::vector<std::string>{"TriggerStay:Zone"}) << "the pair lived on";
    // Nobody listens to the floor or the ball; the ball lands and rests all the same.
    Floor();
    GameObject* ball = Sphere("Ball", {5, 1, 0}, 0.25f);
    ball->AddComponent<Rigidbody>();
    // The ball has no listener at all, so its contact with the floor must not be dropped as an
    // unheard pair. Otherwise it would fall through instead of resting at its radius, 0.25.
    Step(60);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 0.25f, 0.03f);
}

}  // namespace
}  // namespace ef::test
