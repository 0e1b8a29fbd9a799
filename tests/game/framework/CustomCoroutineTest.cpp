/*
 * Checks a handle that runs one routine of an owner at a time, with Start, Stop, IsProcessing and
 * a Finished event. The tests start routines that log or count their progress, step frames and
 * compare what ran with how often Finished was raised. Finished marks only a run that reached its
 * own end: a run that was stopped, replaced or cut off with its owner raises nothing. The handle
 * depends on the owner to run its routines, so disabling the owner ends a run without the handle
 * noticing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "game/framework/CustomCoroutine.h"

namespace game {
namespace {

using test::FrameworkTest;

// Its routines write to ran as they go, so a start without a matching end in the log shows a run
// that was cut off at its wait.
struct CoroutineOwner : ef::Behaviour {
    EF_COMPONENT(CoroutineOwner, ef::Behaviour)
public:
    std::vector<std::string> ran;
    int finished = 0;

    ef::Routine Wait(float seconds, std::string tag) {
        ran.push_back(tag + ":start");
        co_await ef::WaitForSeconds(seconds);
        ran.push_back(tag + ":end");
    }
    ef::Routine Instant() {
        ran.push_back("instant");
        co_return;
    }

    // The template arguments are the routine's parameters, which Start takes and hands on: here
    // the seconds and the tag.
    CustomCoroutine<float, std::string> waiting{this, &CoroutineOwner::Wait};
    CustomCoroutine<> instant{this, &CoroutineOwner::Instant};

    void OnFinished() { ++finished; }
};
EF_REGISTER_COMPONENT(CoroutineOwner)

class CustomCoroutineTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        owner = ef::GameObject::Create("Owner")->AddComponent<CoroutineOwner>();
        owner->waiting.Finished().Subscribe({owner, &CoroutineOwner::OnFinished});
    }
    CoroutineOwner* owner = nullptr;
};

TEST_F(CustomCoroutineTest, StartTwiceStopsTheFirstRunSilentlyAndOnlyTheSecondFinishes) {
    owner->waiting.Start(0.1f, "first");
    EXPECT_TRUE(owner->waiting.IsProcessing());
    Frames(2);
    owner->waiting.Start(0.1f, "second");
    // Enough frames for either run to end, so the missing "first:end" comes from the restart and
    // not from lack of time.
    Frames(30);
    EXPECT_EQ(owner->ran, (std::vector<std::string>{"first:start", "second:start", "second:end"}));
    EXPECT_EQ(owner->finished, 1);
    EXPECT_FALSE(owner->waiting.IsProcessing());
}

TEST_F(CustomCoroutineTest, StopEndsTheRunWithoutFinishedAndDoesNothingWhenIdle) {
    owner->waiting.Stop();  // idle
    owner->waiting.Start(0.1f, "run");
    owner->waiting.Stop();
    EXPECT_FALSE(owner->waiting.IsProcessing());
    Frames(30);
    EXPECT_EQ(owner->ran, (std::vector<std::string>{"run:start"}));
    EXPECT_EQ(owner->finished, 0);
}

TEST_F(CustomCoroutineTest, FinishedHandlerMayStartANewRun) {
    int restarts = 0;
    // The handle is already idle when Finished is raised, which is what lets a handler start the
    // next run. That run raises Finished again, so restarts limits the chain to one more run;
    // without it the handler would restart for ever.
    owner->waiting.Finished().Subscribe(Callback<>(owner, [&] {
        EXPECT_FALSE(owner->waiting.IsProcessing());
        if (restarts++ == 0) owner->waiting.Start(0.05f, "again");
    }));
    owner->waiting.Start(0.05f, "once");
    Frames(30);
    EXPECT_EQ(owner->ran, (std::vector<std::string>{"once:start", "once:end", "again:start", "again:end"}));
    EXPECT_EQ(owner->finished, 2);
    EXPECT_FALSE(owner->waiting.IsProcessing());
}

TEST_F(CustomCoroutineTest, RoutineWithoutWaitsFinishesInsideStart) {
    int finished = 0;
    // Subscribing has to come before Start: with no wait in the routine, Finished is raised before
    // Start returns.
    owner->instant.Finished().Subscribe(Callback<>(owner, [&] { ++finished; }));
    owner->instant.Start();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(owner->instant.IsProcessing());
    owner->instant.Start();
    EXPECT_EQ(finished, 2);
}

TEST_F(CustomCoroutineTest, RunEndedWithTheOwnersRoutinesRaisesNothingAndStaysProcessingUntilStartOrStop) {
    owner->waiting.Start(0.1f, "run");
    // IsProcessing tells what the handle was last asked to do, not whether the routine is still
    // alive. After this line the run is dead, yet the handle reports it as processing.
    owner->SetEnabled(false);  // stops the owner's routines
    EXPECT_TRUE(owner->waiting.IsProcessing());
    owner->SetEnabled(true);
    Frames(30);
    EXPECT_EQ(owner->finished, 0);
    EXPECT_TRUE(owner->waiting.IsProcessing()) << "nothing but Start or Stop clears it";
    owner->waiting.Start(0.05f, "next");
    Frames(30);
    EXPECT_EQ(owner->finished, 1);
    EXPECT_FALSE(owner->waiting.IsProcessing());

    owner->waiting.Start(0.1f, "cut");
    owner->SetEnabled(false);
    owner->waiting.Stop();
    EXPECT_FALSE(owner->waiting.IsProcessing());
    owner->SetEnabled(true);
}

// A run may restart or stop its own handle. The old run must then neither go on past its
// next wait nor raise Finished, even when it reaches its end right away.
enum class SelfCall { RestartBeforeFirstWait, RestartAfterWait, StopAndEnd };

// Only the first run touches the handle; a restarted run sees *runs above zero and goes straight
// on to its end. With RestartBeforeFirstWait the second run begins inside the first one's Start,
// so runs is 2, but the first never gets past its next wait and ends is 1. With StopAndEnd the run
// returns before counting an end, leaving 1 and 0.
ef::Routine SelfTouchingRun(CustomCoroutine<>* handle, SelfCall how, int* runs, int* ends) {
    bool first = (*runs)++ == 0;
    if (how != SelfCall::RestartBeforeFirstWait) co_await ef::NextFrame();
    if (first && how == SelfCall::StopAndEnd) {
        handle->Stop();
        co_return;
    }
    if (first) handle->Start();
    co_await ef::NextFrame();
    ++*ends;
}

TEST_F(CustomCoroutineTest, ARunTouchingItsOwnHandleNeverFinishesTheOldRun) {
    struct Case {
        SelfCall how;
        int runs, ends, finished;
    };
    for (const Case& c : {Case{SelfCall::RestartBeforeFirstWait, 2, 1, 1}, Case{SelfCall::RestartAfterWait, 2, 1, 1},
                          Case{SelfCall::StopAndEnd, 1, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.how));
        int runs = 0, ends = 0, finished = 0;
        // The lambda refers to self within self's own initializer, which works because the routine
        // is not made until Start.
        CustomCoroutine<> self(owner, [&] { return SelfTouchingRun(&self, c.how, &runs, &ends); });
        self.Finished().Subscribe(Callback<>(owner, [&] { ++finished; }));
        self.Start();
        Frames(5);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(finished, c.finished);
        EXPECT_FALSE(self.IsProcessing());
    }
}

}  // namespace
}  // namespace game
