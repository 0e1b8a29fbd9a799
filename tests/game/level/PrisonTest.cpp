// The prison and the small octopus: locked while guards live (the slap cannot reach it,
// the head's bump shows the hint), opened by the last guard's death, broken by the first
// hit of any kind, and the prisoner's walk out and cheer.
#include <gmock/gmock.h>

#include "LevelObjectsFixture.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/game_controller/SkinData.h"
#include "game/level/CameraContolller.h"
#include "game/level/OctopusPrison.h"
#include "game/level/PrisonObstacle.h"
#include "game/level/SmallOctopus.h"
#include "game/level/SmallOctopusSkinController.h"
#include "engine/ui/Text.h"
#include "game/interface/LabelTutorial.h"
#include "game/interface/TutorialTips.h"
#include "game/octopus/InputPanel.h"
#include "game/octopus/PlayerDamageTrigger.h"

using namespace leveltest;

namespace {

// The fixture below places the slap, the head and the move point relative to this spot, so moving
// the prison moves them with it.
constexpr ef::Vector3 PrisonAt{0, 0, 6};

// Scene shared by the prison tests. A test calls Build once, then acts through the raw pointers it
// fills in; they stay null until then.
class Prison : public LevelObjectsTest {
protected:
    // Guards stand at x = -6, -3, 0 and so on at z = -6, twelve units from the prison, so they do
    // not touch it. The scene is woken at the end, which is why tests that need further components
    // from the start add them before this call.
    void Build(int guards) {
        MakeRoster(6, 0.05f);
        for (int i = 0; i < guards; ++i) guard.push_back(MakeGuard("Guard " + std::to_string(i), {-6.0f + 3 * i, 0, -6}));
        input = Root("Input Panel")->AddComponent<game::InputPanel>();
        auto* root = Root("Prison", PrisonAt, 28);
        trigger = Box(root, {1.6f, 1.2f, 1.6f}, true);
        trigger->SetEnabled(false);  // as placed in the scene
        prison = root->AddComponent<game::OctopusPrison>();
        prison->_trigger = trigger;
        auto* obstacleObject = Child("Obstacle", root, {0, 0.6f, 0}, 6);
        prison->_obstacle = Box(obstacleObject, {1.4f, 1.2f, 1.4f});
        obstacle = obstacleObject->AddComponent<game::PrisonObstacle>();
        obstacle->_tipCooldown = 3;
        prison->_prisonMesh = Child("Mesh", root, {0, 0, 0});
        // The bars sit at the four corners, off the centre in both x and z, so the outward
        // direction measured later is never a zero vector that cannot be normalised.
        for (ef::Vector3 at : {ef::Vector3(0.6f, 0.6f, 0.6f), ef::Vector3(-0.6f, 0.6f, 0.6f),
                               ef::Vector3(0.6f, 0.6f, -0.6f), ef::Vector3(-0.6f, 0.6f, -0.6f)}) {
            auto* bar = Child("Bar", root, at);
            Box(bar, {0.1f, 1.2f, 0.1f});
            prison->_bodies.emplace_back(bar->AddComponent<ef::Rigidbody>());
        }
        // The delays lie between 0.2 and 0.6 seconds and the shrink takes 0.3, so the last bar is
        // gone 0.9 seconds after the break. The bar test takes its waiting times from these
        // numbers.
        prison->_zeroScaleBodiesDelay = {0.2f, 0.6f};
        prison->_zeroScaleBodiesDuration = 0.3f;
        prison->_destroyBodiesVelocity = 4;
        // Counts every win notification instead of setting a flag, so a win reported twice shows
        // up as 2.
        level->LevelWin().Subscribe({this, [this] { ++wins; }});

        // The slap's box, off until the attack animation switches it on.
        auto* slapObject = Root("Slap", PrisonAt + ef::Vector3(0, 0.5f, -2));
        Box(slapObject, {0.6f, 0.6f, 0.6f}, true);
        slap = slapObject->AddComponent<game::PlayerDamageTrigger>();
        WakeAndActivate();
        Steps(2);
    }
    /// The slap swings into the prison for a few steps and is switched off again.
    void SlapThePrison() {
        // The slap box is 0.6 deep. Centred at -0.9 it spans -1.2 to -0.6 from the prison's centre
        // and crosses the trigger's front face at -0.8; parked at -2 it ends at -1.7, clear of it.
        slap->GetTransform()->SetPosition(PrisonAt + ef::Vector3(0, 0.5f, -0.9f));
        slap->SetActive(true);
        Steps(3);
        slap->SetActive(false);
        slap->GetTransform()->SetPosition(PrisonAt + ef::Vector3(0, 0.5f, -2));
        Steps(2);
    }
    void KillAllGuards() {
        // One damage point each is enough to kill a guard. The step afterwards lets the game react
        // before the caller checks the prison.
        for (auto& g : guard) g.enemy->GetDamage(1);
        Steps(1);
    }

    std::vector<aitest::Guard> guard;
    game::InputPanel* input = nullptr;
    game::OctopusPrison* prison = nullptr;
    game::PrisonObstacle* obstacle = nullptr;
    ef::BoxCollider* trigger = nullptr;
    game::PlayerDamageTrigger* slap = nullptr;
    int wins = 0;
};

TEST_F(Prison, WhileAGuardLivesTheSlapCannotBreakItAndTheBumpShowsTheHint) {
    Build(2);
    guard[0].enemy->GetDamage(1);  // one of the two is left alive
    Steps(1);
    SlapThePrison();
    EXPECT_TRUE(prison->IsAlive());
    EXPECT_FALSE(prison->IsBreakable());
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(input->IsStopped());

    MakeHeadTrigger(PrisonAt + ef::Vector3(0, 0.4f, -0.8f));  // the head pushed against the blocker
    Steps(2);
    // This is the wording used when the scene holds no TutorialTips component; a later test
    // supplies its own words through one.
    EXPECT_EQ(game::InterfaceLink::LastTip(), "KILL ALL ENEMIES TO OPEN");
}

TEST_F(Prison, TheLastGuardsDeathOpensItAndTheFirstSlapBreaksItAndWinsOnce) {
    Build(2);
    KillAllGuards();
    EXPECT_TRUE(prison->IsBreakable()) << "the attack trigger is on once the roster is empty";
    SlapThePrison();
    // Fatal, because the checks below describe the aftermath of a break and mean nothing if it did
    // not happen.
    ASSERT_FALSE(prison->IsAlive());
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(level->LevelIsWin());
    EXPECT_TRUE(input->IsStopped()) << "touch input stops at the break";
    EXPECT_FALSE(prison->_trigger) << "the hit removes the attack trigger";
    EXPECT_FALSE(prison->_obstacle) << "the blocker goes";
    EXPECT_FALSE(prison->_prisonMesh->ActiveSelf());

    // Both ways of hitting the prison are tried again, since either could report a second win.
    prison->GetDamage(5);
    prison->Kill();
    Steps(2);
    EXPECT_EQ(wins, 1) << "a broken prison wins nothing more";
}

TEST_F(Prison, BarsFlyOutwardFromTheCentreAndEachShrinksAwayAfterItsOwnDelay) {
    Build(1);
    // Until the break the bars are hidden and kinematic, so physics does not move them inside the
    // closed prison.
    for (const auto& bar : prison->_bodies) {
        EXPECT_FALSE(bar->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(bar->IsKinematic());
    }
    // The guard is still alive at this point: Kill breaks the prison without waiting for the
    // roster to empty, unlike the slap.
    prison->Kill();  // a dead guard flung against it
    EXPECT_TRUE(prison->_trigger) << "a kill by a body leaves the attack trigger";
    Steps(1);
    for (const auto& bar : prison->_bodies) {
        ef::Vector3 out = bar->GetTransform()->GetPosition() - PrisonAt;
        // Height is dropped from both vectors because the bars sit above the prison's origin and
        // may also move vertically. A dot product above 0.95 allows about 18 degrees off the
        // radial line.
        out.y = 0;
        ef::Vector3 v = bar->GetVelocity();
        v.y = 0;
        EXPECT_GT(glm::dot(glm::normalize(out), glm::normalize(v)), 0.95f) << "radially outward";
    }
    // With the step already run this comes to about 0.2 seconds, the shortest delay, so no bar may
    // have started to shrink. The further second then passes the 0.9 at which the last one is
    // gone.
    Steps(static_cast<int>(0.2f / Step) - 1);
    for (const auto& bar : prison->_bodies) EXPECT_NEAR(bar->GetTransform()->GetLocalScale().x, 1, 1e-4f);
    Steps(static_cast<int>(1.0f / Step));
    for (const auto& bar : prison->_bodies) EXPECT_NEAR(bar->GetTransform()->GetLocalScale().x, 0, 1e-4f);
}

TEST_F(Prison, TheHintWaitsForItsCooldownAndIgnoresOtherTentacleColliders) {
    Build(1);
    auto* segment = MakeHeadTrigger(PrisonAt + ef::Vector3(0, 0.4f, -0.8f), "Body Segment");
    Steps(2);
    EXPECT_EQ(game::InterfaceLink::LastTip(), "") << "only the head's trigger counts";
    ef::Object::Destroy(segment);

    auto* head = MakeHeadTrigger(PrisonAt + ef::Vector3(0, 0.4f, -3));
    // Clears the last tip, brings the head in and takes it out again, so an empty result means
    // this bump gave no hint. Leaving matters: the next call then counts as a new contact.
    auto bump = [&] {
        game::InterfaceLink::ForgetLastTip();
        head->GetTransform()->SetPosition(PrisonAt + ef::Vector3(0, 0.4f, -0.8f));
        Steps(2);
        head->GetTransform()->SetPosition(PrisonAt + ef::Vector3(0, 0.4f, -3));
        Steps(2);
        return game::InterfaceLink::LastTip();
    };
    EXPECT_EQ(bump(), "KILL ALL ENEMIES TO OPEN");
    EXPECT_EQ(bump(), "") << "within the cooldown";
    // Matches the cooldown of 3 set in Build; the steps already spent in the two bumps push the
    // total past it.
    Steps(static_cast<int>(3.0f / Step));
    EXPECT_EQ(bump(), "KILL ALL ENEMIES TO OPEN");
}

TEST_F(Prison, TheHintReachesTheTipLabelInTheScenesWordsAndSlidesOutAfterFiveSeconds) {
    auto* labelObject = Root("Tip Label");
    auto* label = labelObject->AddComponent<game::LabelTutorial>();
    label->_text = Child("Text", labelObject, {0, 0, 0})->AddComponent<ef::Text>();
    Root("Tips")->AddComponent<game::TutorialTips>()->KillEnemiesTip = "DEFEAT THE GUARDS FIRST";
    Build(1);
    MakeHeadTrigger(PrisonAt + ef::Vector3(0, 0.4f, -0.8f));
    Steps(2);
    EXPECT_EQ(label->Shown(), "DEFEAT THE GUARDS FIRST");
    Steps(static_cast<int>(5.0f / Step) + 2);
    EXPECT_FALSE(label->IsShown());
}

// Adds nothing of its own; it only gives the prisoner's test a separate suite name over the same
// scene.
class Prisoner : public Prison {};

TEST_F(Prisoner, SadUntilTheWinThenWalksToItsPointUnderTheCameraAndCheers) {
    auto* small = Root("Small Octopus", PrisonAt);
    auto* body = Child("Body", small, {0, 0.3f, 0});
    auto* renderer = body->AddComponent<ef::MeshRenderer>();
    auto* sad = Child("Sad", small, {0, 0.5f, 0.3f});
    auto* happy = Child("Happy", small, {0, 0.5f, 0.3f});
    auto* skin = small->AddComponent<game::SmallOctopusSkinController>();
    skin->_renderer = renderer;
    skin->_sadSmile = sad;
    skin->_happySmile = happy;
    auto* prisoner = small->AddComponent<game::SmallOctopus>();
    prisoner->_animator = small->AddComponent<ef::Animator>();
    // Three units in front of the prison, to be covered in one second, which sets the wait before
    // the cheer is checked.
    prisoner->_movePoint = Root("Move Point", PrisonAt + ef::Vector3(0, 0, -3))->GetTransform();
    prisoner->_movePointDuration = 1;
    auto* rig = Root("Camera Rig")->AddComponent<game::CameraContolller>();
    Build(1);
    skin->EarlyStart();  // the scene's start-up queue is not part of this fixture
    EXPECT_TRUE(sad->ActiveSelf());
    EXPECT_FALSE(happy->ActiveSelf());

    game::SkinData dressed;
    dressed.SmallOctopusMaterials = {ef::Material::Create(ef::Shader::Lit(), {0.2f, 0.8f, 0.3f, 1}, "Green")};
    skin->OnSkinChanged(dressed);
    EXPECT_EQ(renderer->GetSharedMaterials(), dressed.SmallOctopusMaterials);

    KillAllGuards();
    SlapThePrison();
    EXPECT_EQ(rig->_target.Get(), small->GetTransform()) << "the camera follows the prisoner";
    EXPECT_TRUE(happy->ActiveSelf());
    EXPECT_FALSE(sad->ActiveSelf());
    // The slap helper runs only five steps, so the one-second walk is still under way here.
    EXPECT_EQ(prisoner->GetState(), game::SmallOctopus::State::Walking);
    // Slightly longer than the walk, so the prisoner has arrived and changed state.
    Steps(static_cast<int>(1.2f / Step));
    EXPECT_EQ(prisoner->GetState(), game::SmallOctopus::State::Cheering);
    EXPECT_NEAR(glm::distance(small->GetTransform()->GetPosition(), prisoner->_movePoint->GetPosition()), 0, 1e-3f);
}

}  // namespace
