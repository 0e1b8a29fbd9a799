// Doors, floor buttons and room entry triggers: an automatic door following its zone, a
// button door opening for good after the press, the hint on bumping it, the development
// key, and the room's pointers at guards and at the button.
#include <gmock/gmock.h>

#include "LevelObjectsFixture.h"
#include "engine/core/Input.h"
#include "game/ai/IArrow.h"
#include "game/level/ArrowActivator.h"
#include "game/level/ArrowTip.h"
#include "game/level/ClosedDoorHandler.h"
#include "game/level/Door.h"
#include "game/level/DoorButton.h"
#include "game/level/DoorOpenTrigger.h"
#include "engine/core/Paths.h"
#include "engine/ui/Text.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/interface/LabelTutorial.h"
#include "game/octopus/LenthController.h"

#include <filesystem>
#include <unistd.h>

using namespace leveltest;

namespace {

/// An on-screen pointer that writes down what it was told.
class ArrowProbe : public ef::Behaviour, public game::IArrow {
    EF_COMPONENT(ArrowProbe, ef::Behaviour)
public:
    void Init() override { ++inits; }
    void Activate() override { active = true; }
    void SetTarget(ef::Transform* t) override { target = t; }
    void Deactivate() override { active = false; }
    void SetIcon(const std::string&) override {}
    int inits = 0;
    bool active = false;
    ef::Transform* target = nullptr;
};
EF_REGISTER_COMPONENT(ArrowProbe)

class Doors : public LevelObjectsTest {
protected:
    /// A door at the origin across the x axis, its leaves 0.6 m either side.
    game::Door* MakeDoor(const std::string& name = "Door") {
        auto* root = Root(name);
        auto* door = root->AddComponent<game::Door>();
        door->_leftDoor = Child("Left", root, {-0.6f, 0.6f, 0}, 6)->GetTransform();
        door->_rightDoor = Child("Right", root, {0.6f, 0.6f, 0}, 6)->GetTransform();
        door->_openBias = 1.1f;
        return door;
    }
    ef::GameObject* Body(const std::string& name, ef::Vector3 at, int layer) {
        auto* go = Root(name, at, layer);
        Box(go, {0.4f, 1.6f, 0.4f}, true);
        return go;
    }
    static float LeftX(game::Door* door) { return door->_leftDoor->GetLocalPosition().x; }
};

TEST_F(Doors, AnAutomaticDoorStaysOpenUntilTheLastOfTwoBodiesHasLeftItsZone) {
    game::Door* door = MakeDoor();
    auto* zoneObject = Root("Zone", {0, 0.5f, 0});
    auto* zone = zoneObject->AddComponent<game::DoorOpenTrigger>();
    zone->_door = door;
    zone->_trigger = Sphere(zoneObject, 2);
    zone->_layerMask = 1 << 21;
    auto* first = Body("First", {10, 0.8f, 0}, 21);
    auto* second = Body("Second", {12, 0.8f, 0}, 21);
    // This piece stands well inside the 2 m sphere from the start, so the closed check below would
    // fail if the zone ignored its layer mask.
    Body("Wall Piece", {0.5f, 0.8f, 0.5f}, 6);  // not of the mask
    Wake();
    Steps(2);
    EXPECT_FALSE(door->IsOpened());

    first->GetTransform()->SetPosition({0, 0.8f, 1});
    second->GetTransform()->SetPosition({0, 0.8f, -1});
    Steps(1);
    EXPECT_TRUE(door->IsOpened()) << "opens in the step a body is inside";
    // 0.6 s is 30 steps of 0.02 s, time for the slide to end. A bias of 1.1 takes the leaves from
    // -0.6 to -1.7 and from 0.6 to 1.7.
    Steps(static_cast<int>(0.6f / Step));
    EXPECT_NEAR(LeftX(door), -1.7f, 1e-3f) << "each leaf slides its bias along local X";
    EXPECT_NEAR(door->_rightDoor->GetLocalPosition().x, 1.7f, 1e-3f);

    // The bodies leave one at a time, so a door that closed on the first exit without asking who
    // remains would fail here.
    first->GetTransform()->SetPosition({10, 0.8f, 0});
    Steps(3);
    EXPECT_TRUE(door->IsOpened()) << "one body is still inside";
    second->GetTransform()->SetPosition({12, 0.8f, 0});
    Steps(1);
    EXPECT_FALSE(door->IsOpened()) << "closes in the first step none is inside";
    Steps(static_cast<int>(0.6f / Step));
    EXPECT_NEAR(LeftX(door), -0.6f, 1e-3f);
}

TEST_F(Doors, TheDevelopmentKeyTogglesADoor) {
    game::Door* door = MakeDoor();
    Wake();
    Steps(1);
    // The first press must open the door and the second close it. The key is released for a step
    // between them, so the second round is a new press and not the first one still held.
    for (bool expected : {true, false}) {
        ef::Input::QueueKey("M", true);
        Steps(1);
        ef::Input::QueueKey("M", false);
        Steps(1);
        EXPECT_EQ(door->IsOpened(), expected);
    }
}

// Scene for a door opened by a button: a hint trigger around the door, the button 5 m in front of
// it, and a presser kept out of reach. A test calls Build and adds its own objects before it wakes
// the batch, then moves the triggers by setting positions.
class ButtonDoor : public Doors {
protected:
    void Build() {
        door = MakeDoor();
        auto* hintObject = Child("Hint", door->GetGameObject(), {0, 0.6f, 0});
        Box(hintObject, {2.4f, 1.2f, 0.6f}, true);
        hint = hintObject->AddComponent<game::ClosedDoorHandler>();
        auto* buttonObject = Root("Button", {0, 0, -5});
        Sphere(buttonObject, 0.5f);
        button = buttonObject->AddComponent<game::DoorButton>();
        button->_door = door;
        button->_closedDoorHandlers = {hint};
        button->_buttonTransform = Child("Cap", buttonObject, {0, 0.1f, 0})->GetTransform();
        button->_arrow = arrow = Root("Button Arrow")->AddComponent<ArrowProbe>();
        auto* tip = Child("Tip", buttonObject, {0, 1.5f, 0});
        button->_arrowTip = tip->AddComponent<game::ArrowTip>();
        button->Pressed().Subscribe({this, [this] { ++presses; }});
        // The presser waits 4 m from the button, and the two spheres touch only within 0.5 + 0.3 =
        // 0.8 m, so nothing is pressed until a test moves it.
        presser = Root("Button Presser", {0, 0, -9}, game::DoorButton::PresserLayer);
        Sphere(presser, 0.3f);
    }
    // Puts the head into the hint box and takes it out again, two steps each, so every call makes
    // a fresh entry. The box ends at z -0.3, so a head of radius 0.3 overlaps it at z -0.2 and is
    // clear of it at z -4. There it is also about 1.12 m from the button's centre and does not
    // touch the button.
    void Bump(ef::GameObject* head) {
        head->GetTransform()->SetPosition({0, 0.5f, -0.2f});
        Steps(2);
        head->GetTransform()->SetPosition({0, 0.5f, -4});
        Steps(2);
    }

    game::Door* door = nullptr;
    game::ClosedDoorHandler* hint = nullptr;
    game::DoorButton* button = nullptr;
    ArrowProbe* arrow = nullptr;
    ef::GameObject* presser = nullptr;
    int presses = 0;
};

TEST_F(ButtonDoor, BumpingTheClosedDoorHintsAtMostOncePerDelayUntilTheButtonIsPressed) {
    Build();
    auto* head = MakeHeadTrigger({0, 0.5f, -4});
    Wake();
    Steps(1);
    game::InterfaceLink::ForgetLastTip();
    Bump(head);
    EXPECT_EQ(game::InterfaceLink::LastTip(), "FIND THE BUTTON TO OPEN THE DOOR");
    // Clearing the recorded tip lets an empty string mean that the next bump said nothing. The
    // third bump starts from that empty tip, so its text must be new.
    game::InterfaceLink::ForgetLastTip();
    Bump(head);
    EXPECT_EQ(game::InterfaceLink::LastTip(), "") << "within the 2 s delay";
    Steps(static_cast<int>(2.0f / Step));
    Bump(head);
    EXPECT_EQ(game::InterfaceLink::LastTip(), "FIND THE BUTTON TO OPEN THE DOOR");

    presser->GetTransform()->SetPosition({0, 0, -5});
    Steps(static_cast<int>(0.6f / Step));
    // The first wait lets the press finish. This one outlasts the hint's own delay, so the silence
    // that follows cannot be put down to the delay left by the third bump.
    Steps(static_cast<int>(2.0f / Step));
    game::InterfaceLink::ForgetLastTip();
    Bump(head);
    EXPECT_EQ(game::InterfaceLink::LastTip(), "") << "the press removed the door's hint triggers";
}

TEST_F(ButtonDoor, APressOpensTheDoorForGoodAfterTheCapHasSunkAndCountsOnce) {
    Build();
    Wake();
    Steps(1);
    EXPECT_EQ(arrow->target, button->GetTransform());
    EXPECT_FALSE(arrow->GetGameObject()->ActiveSelf()) << "not the goal at start";
    button->ActivateArrow();
    EXPECT_TRUE(arrow->active);
    EXPECT_TRUE(button->_arrowTip->GetGameObject()->ActiveSelf());

    presser->GetTransform()->SetPosition({0, 0, -5});
    Steps(1);
    EXPECT_TRUE(button->IsPressed());
    // One step has passed since the contact, so after 20 more the time is 0.42 s and the door must
    // still be shut. The 5 steps that follow bring it to 0.52 s, so the press must take effect
    // between the two. A change to the sinking time has to move these waits.
    Steps(static_cast<int>(0.4f / Step));
    EXPECT_FALSE(door->IsOpened()) << "the press takes effect when the cap has sunk";
    Steps(static_cast<int>(0.1f / Step));
    EXPECT_TRUE(door->IsOpened());
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(arrow->active);
    EXPECT_FALSE(button->_arrowTip->GetGameObject()->ActiveSelf());
    // The depth is added to the cap's starting height of 0.1, so a cap that sinks has a negative
    // one.
    EXPECT_NEAR(button->_buttonTransform->GetLocalPosition().y, 0.1f + button->_pressingDeapth, 1e-4f);

    // Two steps away end the first contact, so coming back is a new one. The second of waiting is
    // about twice the sinking time, long enough for a wrongly accepted press to show.
    presser->GetTransform()->SetPosition({0, 0, -9});
    Steps(2);
    presser->GetTransform()->SetPosition({0, 0, -5});
    Steps(static_cast<int>(1.0f / Step));
    EXPECT_EQ(presses, 1) << "a later contact does nothing";
    button->ActivateArrow();
    EXPECT_FALSE(arrow->active) << "a pressed button is never the goal again";
}

TEST_F(ButtonDoor, EnteringARoomPointsAtItsLivingGuardsAndTheLastDeathMakesTheButtonTheGoal) {
    MakeRoster(0, 0.05f);
    std::vector<aitest::Guard> guards;
    std::vector<ArrowProbe*> arrows;
    for (int i = 0; i < 3; ++i) {
        guards.push_back(MakeGuard("Guard " + std::to_string(i), {-4.0f + 4 * i, 0, 8}));
        arrows.push_back(guards.back().root()->AddComponent<ArrowProbe>());
        guards.back().enemy->_arrow = arrows.back();
    }
    Build();
    auto* roomObject = Root("Room Trigger", {0, 1, 8});
    Box(roomObject, {10, 2, 6}, true);
    auto* room = roomObject->AddComponent<game::ArrowActivator>();
    // The list holds an empty slot as well. Of its four entries the null and the guard killed
    // before the entry do not count, which leaves the 2 expected below.
    room->_enemies = {guards[0].enemy, nullptr, guards[1].enemy, guards[2].enemy};
    room->_doorButton = button;
    auto* collector = Root("Collector", {0, 0.4f, -8}, game::ArrowActivator::CollectorLayer);
    Sphere(collector, 0.35f);
    WakeAndActivate();
    guards[0].enemy->GetDamage(1);  // the first listed guard is dead before the entry
    Steps(1);

    collector->GetTransform()->SetPosition({0, 0.4f, 8});
    Steps(2);
    ASSERT_TRUE(room->IsActivated());
    EXPECT_EQ(room->AliveEnemiesInRoom(), 2);
    EXPECT_FALSE(arrows[0]->active);
    EXPECT_TRUE(arrows[1]->active);
    EXPECT_TRUE(arrows[2]->active);

    // Leaving and entering again must not add the two living guards once more. A count of 4 would
    // not come down to zero after their two deaths.
    collector->GetTransform()->SetPosition({0, 0.4f, -8});
    Steps(2);
    collector->GetTransform()->SetPosition({0, 0.4f, 8});
    Steps(2);
    EXPECT_EQ(room->AliveEnemiesInRoom(), 2) << "a second entry counts nobody again";

    guards[1].enemy->GetDamage(1);
    Steps(1);
    EXPECT_FALSE(arrow->active) << "a guard of the room still lives";
    guards[2].enemy->GetDamage(1);
    Steps(1);
    EXPECT_TRUE(arrow->active) << "the button is the goal once the room's last guard is dead";
    EXPECT_TRUE(button->_arrowTip->GetGameObject()->ActiveSelf());
}

class TutorialRoom : public ButtonDoor {
protected:
    // The data path is set before the progress observer is created, so the observer starts on a
    // fresh directory. mkdtemp writes the chosen name into the array, which is why the pattern is
    // not a const string.
    void SetUp() override {
        ButtonDoor::SetUp();
        char pattern[] = "/tmp/level_tutorial_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        _dataDir = pattern;
        ef::Paths::SetPersistentDataPath(_dataDir);
        game::ProgressObserver::CreateProgressObserver();
    }
    // The observer is a shared instance and is dropped so that its LastLevel does not reach the
    // next test; its directory goes after it. The error code keeps a failed removal from throwing.
    void TearDown() override {
        ButtonDoor::TearDown();
        game::ProgressObserver::DropInstance();
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }
    /// A tutorial room with the door's button, the tip label and the length budget; the
    /// collector enters the room once woken.
    void Enter(int lastLevel) {
        // The level is set before Wake because it decides which hint the room shows: 3 gives the
        // button hint at once, 1 the collecting hint first.
        game::ProgressObserver::Instance()->LastLevel = lastLevel;
        Build();
        auto* labelObject = Root("Tip Label");
        label = labelObject->AddComponent<game::LabelTutorial>();
        label->_text = Child("Text", labelObject, {0, 0, 0})->AddComponent<ef::Text>();
        lenth = Root("Octopus")->AddComponent<game::LenthController>();
        auto* roomObject = Root("Room Trigger", {0, 1, 8});
        Box(roomObject, {10, 2, 6}, true);
        room = roomObject->AddComponent<game::ArrowActivator>();
        room->_doorButton = button;
        room->_isTutorialRoom = true;
        // The collector starts inside the room's box, which spans z 5 to 11, so the entry comes
        // with the first steps after Wake and no move is needed.
        auto* collector = Root("Collector", {0, 0.4f, 8}, game::ArrowActivator::CollectorLayer);
        Sphere(collector, 0.35f);
        Wake();
        Steps(2);
    }

    game::LabelTutorial* label = nullptr;
    game::LenthController* lenth = nullptr;
    game::ArrowActivator* room = nullptr;

private:
    std::string _dataDir;
};

TEST_F(TutorialRoom, OnLevelThreeTheFindButtonHintStaysUntilTheButtonIsPressed) {
    Enter(3);
    EXPECT_TRUE(room->IsActivated());
    EXPECT_EQ(label->Shown(), "FIND THE BUTTON TO OPEN THE DOOR");
    Steps(static_cast<int>(5.0f / Step));
    EXPECT_TRUE(label->IsShown()) << "no timeout";
    presser->GetTransform()->SetPosition({0, 0, -5});
    Steps(static_cast<int>(0.6f / Step));
    EXPECT_FALSE(label->IsShown()) << "the press hides the hint";
}

TEST_F(TutorialRoom, OnLevelOneTheCollectHintHoldsTheRoomUntilTheBudgetGrowsThenTheButtonHintFollows) {
    Enter(1);
    EXPECT_EQ(label->Shown(), "COLLECT TENTACLES TO UPGRADE MAX LENGTH");
    EXPECT_FALSE(room->IsActivated()) << "the room waits for the budget to grow";
    // The budget grows by a direct call, with no piece to collect in the scene. One step later the
    // room has to have moved on to the next hint.
    lenth->AddLenth(2);
    Steps(1);
    EXPECT_EQ(label->Shown(), "FIND THE BUTTON TO OPEN THE DOOR");
}

}  // namespace
