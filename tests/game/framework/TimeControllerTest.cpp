/*
 * Tests TimeController, which owns the global time scale and the physics step that follows from
 * it. Pausing sets the scale to 0 and tells the participants, then the event's subscribers. Easing
 * moves the scale a little in the call and then once per frame, until the target is reached or
 * SetTime ends it. The scale lives in ef::Time and not in the controller, so other code can change
 * it as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FrameworkFixture.h"
#include "game/framework/TimeController.h"

namespace game {
namespace {

using test::FrameworkTest;

struct PauseButtonProbe : ef::Behaviour, IPausebale {
    EF_COMPONENT(PauseButtonProbe, ef::Behaviour)
public:
    int on = 0, off = 0;
    // Stays null unless the controller finds this participant or is given it, which is how the
    // test sees who was picked up.
    IPausebleCore* core = nullptr;
    void OnPauseOn() override { ++on; }
    void OnPauseOff() override { ++off; }
    void Init(IPausebleCore* c) override { core = c; }
};
EF_REGISTER_COMPONENT(PauseButtonProbe)

class TimeControllerTest : public FrameworkTest {
protected:
    TimeController* MakeController() {
        return ef::GameObject::Create("Time")->AddComponent<TimeController>();
    }
    static constexpr float kFrame = 0.1f;
};

// The controller looks for participants once, when it is created, and skips those on inactive
// objects. Later ones take part only after Add, and Remove ends it. The odd scale of 0.3 set
// beforehand shows that creation resets it to 1.
TEST_F(TimeControllerTest, PausingNotifiesTheParticipantsFoundAtCreationEachTime) {
    auto* early = ef::GameObject::Create("Button")->AddComponent<PauseButtonProbe>();
    auto* hidden = ef::GameObject::Create("Hidden");
    auto* inactive = hidden->AddComponent<PauseButtonProbe>();
    hidden->SetActive(false);
    ef::Time::SetTimeScale(0.3f);
    auto* time = MakeController();
    EXPECT_EQ(TimeController::Instance(), time);
    EXPECT_EQ(ef::Time::TimeScale(), 1.0f);
    EXPECT_EQ(early->core, time);
    EXPECT_EQ(inactive->core, nullptr);
    auto* late = ef::GameObject::Create("Late")->AddComponent<PauseButtonProbe>();

    int events = 0;
    time->OnPauseOn().Subscribe(Callback<>(time, [&] {
        // Counted first, so on the nth pause events is n, and early->on can equal it only if the
        // participant was told before this callback ran.
        ++events;
        EXPECT_EQ(ef::Time::TimeScale(), 0.0f);
        EXPECT_EQ(early->on, events);  // participants hear it before the event
    }));
    // Pausing twice is not ignored: each call notifies everyone again, so participants must cope
    // with repeated calls.
    time->SetPauseOn();
    time->SetPauseOn();
    EXPECT_EQ(early->on, 2);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(late->on, 0);

    time->Add(late);
    time->SetPauseOff();
    EXPECT_EQ(ef::Time::TimeScale(), 1.0f);
    EXPECT_EQ(early->off, 1);
    EXPECT_EQ(late->off, 1);
    time->Remove(early);
    time->SetPauseOff();
    EXPECT_EQ(early->off, 1);
    EXPECT_EQ(late->off, 2);
}

TEST_F(TimeControllerTest, EasingTowardZeroSlowsWithTheTimeScaleAndTheStepStopsAtItsFloor) {
    auto* time = MakeController();
    // DOMove takes its first step at once, using the length of the latest frame, so one frame has
    // to run before the numbers below hold.
    engine.Frame(kFrame);
    // Each step moves by maxDelta × the frame's scaled length: 1 → 0.8 → 0.64 → ...
    time->DOMove(0, 2);
    EXPECT_FLOAT_EQ(ef::Time::TimeScale(), 0.8f);
    EXPECT_FLOAT_EQ(ef::Time::FixedDeltaTime(), 0.016f);
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(ef::Time::TimeScale(), 0.64f);
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    // One step in DOMove, one in the single frame and 60 in the loop make 62, each multiplying the
    // scale by 1 - 2 × 0.1 = 0.8. It comes ever closer to 0 without getting there, and the
    // tolerance is relative because the value is so small.
    float expected = std::pow(0.8f, 62);
    EXPECT_NEAR(ef::Time::TimeScale(), expected, expected * 1e-3f);
    EXPECT_GT(ef::Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(ef::Time::FixedDeltaTime(), 0.001f);
}

TEST_F(TimeControllerTest, EasingUpwardCapsThePhysicsStepAndEnds) {
    auto* time = MakeController();
    engine.Frame(kFrame);
    // The last step would add 0.1 × 2.25 × 5 = 1.125 and reach 3.375, so it has to stop at the
    // target.
    time->DOMove(3, 5);  // 1 → 1.5 → 2.25 (0.1 s × 1.5 × 5 = 0.75) → 3
    EXPECT_FLOAT_EQ(ef::Time::TimeScale(), 1.5f);
    EXPECT_FLOAT_EQ(ef::Time::FixedDeltaTime(), 0.03f);
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(ef::Time::TimeScale(), 3.0f);
    EXPECT_FLOAT_EQ(ef::Time::FixedDeltaTime(), 0.04f);  // 3 × 0.02 = 0.06, capped
    // Once there the easing is over: a scale set by hand stays.
    ef::Time::SetTimeScale(2);
    engine.Frame(kFrame);
    EXPECT_EQ(ef::Time::TimeScale(), 2.0f);
}

TEST_F(TimeControllerTest, MoveAndBackReturnsAfterRealTimeEvenWhenNearlyStopped) {
    auto* time = MakeController();
    engine.Frame(kFrame);
    // The first step could move by 100 × 0.1 = 10, so the scale lands on 0.01 within the call. The
    // wait of 0.5 s must run in real time: seven frames are 0.7 s, but only about 0.007 s of
    // scaled time at this speed.
    time->DOMoveAndBack(0.01f, 100, 1, 0.5f);
    EXPECT_FLOAT_EQ(ef::Time::TimeScale(), 0.01f);
    for (int i = 0; i < 4; ++i) engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(ef::Time::TimeScale(), 0.01f);  // scaled time barely moves
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(ef::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(ef::Time::FixedDeltaTime(), 0.02f);
}

TEST_F(TimeControllerTest, SettingTheTimeStopsTheEasing) {
    auto* time = MakeController();
    engine.Frame(kFrame);
    time->DOMoveAndBack(0, 1, 1, 0.2f);
    time->SetTime(0.5f);
    // One second of frames, well past the 0.2 s after which the scale would have been brought
    // back.
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    EXPECT_EQ(ef::Time::TimeScale(), 0.5f);  // neither eased nor brought back
    time->SetFixedTimeStep(0.01f);
    EXPECT_EQ(ef::Time::FixedDeltaTime(), 0.01f);
    EXPECT_EQ(ef::Time::TimeScale(), 0.5f);
}

}  // namespace
}  // namespace game
