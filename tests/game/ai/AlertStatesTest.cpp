// The escalated states driven frame by frame as the guard's state machine drives them:
// GetNextState with the frame's sight, then ProcessingTick after the frame's updates.
#include <gtest/gtest.h>

#include <functional>

#include "WeaponFixture.h"
#include "game/ai/ChasingState.h"
#include "game/ai/GoingToPositionState.h"
#include "game/ai/LookingAtSuspiciousPointState.h"

namespace aitest {

/// A successor that only records being chosen.
struct MarkerState : game::AIState {
    EF_COMPONENT(MarkerState, game::AIState)
public:
    game::AIState* GetNextState(bool) override { return this; }
    void EnterState(const game::TargetPositionInfo&) override {}
    void ExitState() override {}
    void ProcessingTick(bool) override {}
};
EF_REGISTER_COMPONENT(MarkerState)

namespace {

class AlertStatesTest : public WeaponTest {
protected:
    template <class T>
    T* MakeState(ef::GameObject* on) {
        engine->BeginWakeBatch();
        auto* markers = ef::GameObject::Create("Successors");
        aggressive = markers->AddComponent<MarkerState>();
        calm = markers->AddComponent<MarkerState>();
        T* state = on->AddComponent<T>();
        state->_nextAggressiveState = aggressive;
        state->_nextCalmState = calm;
        if constexpr (requires { state->_movementController; }) state->_movementController = legs;
        if constexpr (requires { state->_attackController; }) state->_attackController = gun;
        engine->EndWakeBatch({markers, on});
        return state;
    }

    /// Runs `seconds` of frames, asking `state` each frame with `sees(t)`; returns the
    /// first answer other than the state itself (null if it stayed), and when it came.
    game::AIState* Drive(game::AIState* state, float seconds, const std::function<bool(float)>& sees, float* when = nullptr) {
        float t = 0;
        for (int i = 0, n = static_cast<int>(seconds / NavFrame + 0.5f); i < n; ++i, t += NavFrame) {
            const bool visible = sees(t);
            if (game::AIState* next = state->GetNextState(visible); next != state) {
                if (when) *when = t;
                return next;
            }
            engine->Frame(NavFrame);
            state->ProcessingTick(visible);
        }
        return nullptr;
    }

    MarkerState* aggressive = nullptr;
    MarkerState* calm = nullptr;
};

TEST_F(AlertStatesTest, AttentionEscalatesOnHeldSightAndSettlesOnHeldLossButNotOnFlicker) {
    legs = MakeGuard({0, 0, 0});
    auto* stare = MakeState<game::LookingAtSuspiciousPointState>(legs->GetGameObject());
    stare->EnterState(Target());
    // Sight changing every 0.4 s: each change restarts the other timer from zero.
    EXPECT_EQ(Drive(stare, 4.0f, [](float t) { return static_cast<int>(t / 0.4f) % 2 == 0; }), nullptr);
    float when = 0;
    EXPECT_EQ(Drive(stare, 1.0f, [](float) { return true; }, &when), aggressive);
    EXPECT_NEAR(when, 0.5f, 0.05f);
    // A fresh visit forgets the earlier decision.
    stare->ExitState();
    stare->EnterState(Target());
    EXPECT_EQ(Drive(stare, 2.0f, [](float) { return false; }, &when), calm);
    EXPECT_NEAR(when, 1.5f, 0.05f);
}

TEST_F(AlertStatesTest, ChaseStandsFacingTheOctopusAfterEachShotThenRunsOn) {
    MakeGun(EnemyWeaponType::Pistol, 6, 30);
    auto* chase = MakeState<game::ChasingState>(legs->GetGameObject());
    chase->EnterState(Target());
    int shots = 0;
    struct Counter : ef::Behaviour {
        int* shots = nullptr;
        void OnShot() { ++*shots; }
    };
    auto* counter = legs->GetGameObject()->AddComponent<Counter>();
    counter->shots = &shots;
    gun->Attacking().Subscribe({counter, &Counter::OnShot});
    ASSERT_EQ(Drive(chase, 0.5f, [](float) { return true; }), nullptr);
    ASSERT_EQ(shots, 1);
    ASSERT_TRUE(chase->Standing());
    // The octopus slips to the side: the guard turns to it without stepping.
    segment->GetTransform()->SetPosition({3, 0.3f, 3});
    const ef::Vector3 stood = legs->GetTransform()->GetPosition();
    Drive(chase, 1.8f, [](float) { return true; });
    EXPECT_LT(FlatDistance(legs->GetTransform()->GetPosition(), stood), 0.05f);
    EXPECT_LT(ef::Math::Angle(legs->GetTransform()->Forward(), ef::Vector3{1, 0, 1}), 10.0f);
    Drive(chase, 1.5f, [](float) { return true; });
    EXPECT_FALSE(chase->Standing());
    EXPECT_GT(FlatDistance(legs->GetTransform()->GetPosition(), stood), 0.5f);
    gun->Attacking().Unsubscribe({counter, &Counter::OnShot});
}

TEST_F(AlertStatesTest, ChaseEndsOnlyAfterALongStretchOutOfSight) {
    MakeGun(EnemyWeaponType::Pistol, 6, 30);
    auto* chase = MakeState<game::ChasingState>(legs->GetGameObject());
    chase->EnterState(Target());
    // Seen for one frame in every second: the out-of-sight wait (1 to 2.5 s) restarts.
    EXPECT_EQ(Drive(chase, 6.0f, [](float t) { return std::fmod(t, 1.0f) < NavFrame; }), nullptr);
    float when = 0;
    EXPECT_EQ(Drive(chase, 3.0f, [](float) { return false; }, &when), calm);
    EXPECT_GE(when, 1.0f - NavFrame);
    EXPECT_LE(when, 2.5f + NavFrame);
    chase->ExitState();
    EXPECT_FALSE(gun->IsAggressive());
}

TEST_F(AlertStatesTest, GoingToAPositionSettlesOnArrivalAndEscalatesOnSight) {
    legs = MakeGuard({0, 0, 0});
    auto* going = MakeState<game::GoingToPositionState>(legs->GetGameObject());
    game::TargetPositionInfo info = Target();
    info.SetCustomLastPosition({0, 0, 3});
    going->EnterState(info);
    float when = 0;
    EXPECT_EQ(Drive(going, 5.0f, [](float) { return false; }, &when), calm);
    EXPECT_GT(when, 0.8f) << "it walked there first";
    EXPECT_LT(FlatDistance(legs->GetTransform()->GetPosition(), {0, 0, 3}), 0.8f);
    going->EnterState(info);
    EXPECT_EQ(going->GetNextState(true), aggressive);
}

TEST_F(AlertStatesTest, GoingToAPlaceAnotherGuardBlocksGivesUpAfterASecondAndAHalfAtACrawl) {
    // A guard stands on the very spot the other is sent to: the walker cannot get within
    // its stopping distance, so it is held up, crawls, and gives its path up.
    MakeGuard({0, 0, 4}, 360, 0.5f, "Blocker");
    legs = MakeGuard({0, 0, 0});
    auto* going = MakeState<game::GoingToPositionState>(legs->GetGameObject());
    game::TargetPositionInfo info = Target();
    info.SetCustomLastPosition({0, 0, 4});
    going->EnterState(info);
    float heldUpSince = -1, t = 0;
    game::AIState* next = nullptr;
    for (; t < 12 && !next; t += NavFrame) {
        if (game::AIState* answer = going->GetNextState(false); answer != going) next = answer;
        engine->Frame(NavFrame);
        going->ProcessingTick(false);
        const ef::Vector3 v = legs->Velocity();
        const bool crawling = glm::length(v) < legs->MaxSpeed() / 5;
        if (!crawling) heldUpSince = -1;
        else if (heldUpSince < 0 && legs->HasPath()) heldUpSince = t;
    }
    ASSERT_EQ(next, calm) << "the held-up guard never gave up";
    EXPECT_GT(FlatDistance(legs->GetTransform()->GetPosition(), {0, 0, 4}), 0.5f) << "it got there after all";
    ASSERT_GE(heldUpSince, 0);
    EXPECT_NEAR(t - heldUpSince, 1.5f, 0.1f) << "gives up 1.5 s after it began to crawl";
}

}  // namespace
}  // namespace aitest
