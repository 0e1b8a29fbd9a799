// The state machine on probe states that record what they are asked: when states are
// exited and entered, the cone's colour and the symbols, forced checks and resets.
#include "GuardFixture.h"

#include "engine/animation/Animator.h"
#include "game/ai/AIState.h"
#include "game/ai/AIStatesDisplay.h"
#include "game/ai/AIStatesManager.h"
#include "game/game_controller/IFieldOfView.h"
#include "game/game_controller/LevelController.h"

namespace aitest {
namespace {

using game::AIState;
using game::FOVMaterial;

/// A state that goes where the test says and writes what happens to it into a journal.
struct ProbeState : AIState {
    // A visible target wins if an aggressive state is set, then comes the state chosen by the
    // test. Returning itself means the machine stays where it is.
    AIState* GetNextState(bool visible) override { return visible && _nextAggressiveState ? NextAggressiveState() : next ? next : this; }
    void EnterState(const game::TargetPositionInfo& info) override {
        journal->push_back("enter " + GetGameObject()->GetName());
        // Keeps the target of the latest entry, so a test can tell a second entry with a new
        // target from the first.
        entered = info;
    }
    void ExitState() override { journal->push_back("exit " + GetGameObject()->GetName()); }
    void ProcessingTick(bool) override { ++ticks; }
    AIState* next = nullptr;
    // Shared by the probes of one test, which puts exits and entries of different states in one
    // sequence. State() sets it, and it must be set before the machine enters the probe.
    std::vector<std::string>* journal = nullptr;
    game::TargetPositionInfo entered;
    int ticks = 0;
};

// Stands in for the vision cone. A test sets sees by hand, cancelling clears it, and the colours
// are kept as a history so that a needless recolouring can be counted. The last player position is
// fixed at (1, 0, 2), which the reset test looks for.
struct FovProbe : ef::Behaviour, game::IFieldOfView {
    bool TargetIsDetected() const override { return sees; }
    void CancelTargetDetection() override { sees = false; }
    void SetFOVColor(FOVMaterial m) override { colours.push_back(m); }
    ef::Vector3 LastPlayerPosition() const override { return {1, 0, 2}; }
    ef::Vector3 LastPlayerDirection() const override { return {0, 0, 1}; }
    bool sees = false;
    std::vector<FOVMaterial> colours;
};

class StateMachine : public GuardTest {
protected:
    // Builds a machine with three probe states and starts it, so each test begins with Post
    // entered and one colour set. The level controller is made before the machine wakes, because
    // winning the level has to reach the machine.
    void SetUp() override {
        GuardTest::SetUp();
        level = ef::GameObject::Create("Level")->AddComponent<game::LevelController>();
        auto* ai = ef::GameObject::Create("AI");
        fov = ai->AddComponent<FovProbe>();
        animator = ai->AddComponent<ef::Animator>();
        machine = ai->AddComponent<game::AIStatesManager>();
        // The Security type makes SecurityState the start state, here Post, to which resets return
        // as well.
        machine->_aIType = game::AIType::Security;
        machine->_fieldOfView = fov;
        machine->_animator = animator;
        auto* symbols = ai->AddComponent<game::AIStatesDisplay>();
        // Each slot gets an object of its own, so showing one symbol and hiding another can be
        // told apart.
        for (auto* slot : {&symbols->_idle, &symbols->_attention, &symbols->_alarm}) *slot = ef::GameObject::Create("Symbol");
        machine->_statesDisplay = symbols;
        post = State("Post", FOVMaterial::Calm);
        look = State("Look", FOVMaterial::Attention);
        check = State("Check", FOVMaterial::Alarm);
        machine->SecurityState = post;
        machine->_goingToCheckState = check;
        Wake();
        machine->Activate();
    }
    // Each state lives on its own named object, and that name is what its journal entries show.
    ProbeState* State(const std::string& name, FOVMaterial material) {
        auto* s = ef::GameObject::Create(name)->AddComponent<ProbeState>();
        s->_appropriateFOVMaterial = material;
        s->journal = &journal;
        return s;
    }

    game::LevelController* level = nullptr;
    FovProbe* fov = nullptr;
    ef::Animator* animator = nullptr;
    game::AIStatesManager* machine = nullptr;
    ProbeState *post = nullptr, *look = nullptr, *check = nullptr;
    std::vector<std::string> journal;
};

TEST_F(StateMachine, AChangeExitsOnceEntersOnceAndRecoloursOnce) {
    EXPECT_EQ(journal, std::vector<std::string>{"enter Post"});
    EXPECT_EQ(fov->colours, std::vector<FOVMaterial>{FOVMaterial::Calm});
    Run(0.5f);
    EXPECT_EQ(journal.size(), 1u) << "a state that stays is never exited or entered again";
    // Staying in a state still means being processed: the ticks go on although the journal does
    // not grow.
    EXPECT_GT(post->ticks, 20);

    post->next = look;
    Run(Frame);
    // Cleared once the change is made, so that Post would not send the machine straight on if it
    // were entered again.
    post->next = nullptr;
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Post", "exit Post", "enter Look"}));
    EXPECT_EQ(fov->colours, (std::vector<FOVMaterial>{FOVMaterial::Calm, FOVMaterial::Attention}));
    EXPECT_TRUE(machine->_statesDisplay->_attention->ActiveSelf());
    EXPECT_FALSE(machine->_statesDisplay->_idle->ActiveSelf());
    EXPECT_EQ(machine->CurrentState(), look);
}

// Tries a forced check three times: while the target is seen, from another state, and while
// already checking. The last two both enter Check, and only the move from Post has an exit.
TEST_F(StateMachine, AForcedCheckIsIgnoredWhileSeeingAndRetargetsWithoutExitWhenRepeated) {
    fov->sees = true;
    machine->ForceGoingToCheckState(game::TargetPositionInfo({5, 0, 5}));
    EXPECT_EQ(machine->CurrentState(), post) << "a guard that sees the octopus ignores alarms";
    fov->sees = false;

    machine->ForceGoingToCheckState(game::TargetPositionInfo({5, 0, 5}));
    EXPECT_EQ(machine->CurrentState(), check);
    machine->ForceGoingToCheckState(game::TargetPositionInfo({7, 0, 1}));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Post", "exit Post", "enter Check", "enter Check"}));
    EXPECT_EQ(check->entered.LastDetectedPosition(), ef::Vector3(7, 0, 1)) << "the second alarm re-routes the guard";
    // The two colours are Calm from the start and Alarm from the first forced check.
    EXPECT_EQ(fov->colours.size(), 2u) << "re-entering the same state does not recolour the cone";
}

// Leaves the start state first, so that the reset has something to undo, and then ends the level
// with the target in sight.
TEST_F(StateMachine, TheLevelsEndResetsToTheStartStateAndResetsTheAttack) {
    post->next = look;
    Run(Frame);
    post->next = nullptr;
    fov->sees = true;
    level->WinLevel();
    EXPECT_EQ(machine->CurrentState(), post);
    EXPECT_EQ(journal.back(), "enter Post");
    // The entry before the last one shows the order: the old state is exited before the start
    // state is entered.
    EXPECT_EQ(journal[journal.size() - 2], "exit Look");
    EXPECT_FALSE(fov->sees) << "the reset forgets the detection";
    EXPECT_EQ(post->entered.LastDetectedPosition(), ef::Vector3(1, 0, 2)) << "entered with the cone's record";
    // Read with no frame run since the reset, while the trigger is still waiting in the animator.
    EXPECT_TRUE(animator->Parameters().GetTrigger(game::AIStatesManager::ANIMATOR_RESET_ATTACK_NAME));

    // Resetting while already in the start state exits and enters it again.
    journal.clear();
    machine->ResetStates();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit Post", "enter Post"}));
}

// Shows the two stages of removal. The event and the reset happen inside the call, while the
// object itself is gone after the next frame.
TEST_F(StateMachine, DeactivationResetsThenRemovesTheAIObject) {
    ef::Ref<ef::GameObject> ai(machine->GetGameObject());
    int destroyed = 0;
    machine->Destroyed().Subscribe({[&destroyed](game::AIStatesManager*) { ++destroyed; }});
    machine->Deactivate();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(journal.back(), "enter Post");
    Run(Frame);
    EXPECT_FALSE(ai);
}

}  // namespace
}  // namespace aitest
