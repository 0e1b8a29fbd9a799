// The clocks, the physics step accumulator and delayed calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

using namespace ef;
using namespace coretest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The engine is declared first because the initialiser of probe creates an object in it.
struct TimeWorld : ::testing::Test {
    Engine engine;
    Probe* probe = GameObject::Create("A")->AddComponent<Probe>();
    void Frames(int n, float seconds = Frame60) {
        for (int i = 0; i < n; ++i) engine.Frame(seconds);
    }
};
}  // namespace

// Most cases cover one second in frames of different lengths: 1 s / 0.02 s = 50 steps. Half speed
// gives 25 and a pause gives none.
TEST(Time, TheAccumulatorRunsAsManyStepsAsFitTheScaledTime) {
    struct Case {
        float frameSeconds;
        int frames;
        float timeScale;
        int steps;
    };
    for (Case c : {Case{1.0f / 60, 60, 1, 50}, Case{1.0f / 30, 30, 1, 50}, Case{0.05f, 20, 1, 50},
                   Case{0.02f, 50, 1, 50}, Case{0.005f, 200, 1, 50}, Case{1.0f / 60, 60, 0.5f, 25},
                   Case{1.0f / 60, 60, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.frameSeconds << " s at scale " << c.timeScale);
        // A new engine for each case, so no leftover time from the last one adds a step.
        Engine engine;
        auto* probe = GameObject::Create("A")->AddComponent<Probe>();
        Time::SetTimeScale(c.timeScale);
        // The largest number of steps seen in one frame. The bound is the scaled frame time over
        // 0.02 s, rounded up: a 0.05 s frame may take 3 steps, a 1/60 s frame only 1.
        int most = 0;
        for (int i = 0; i < c.frames; ++i) {
            int before = probe->fixedUpdates;
            engine.Frame(c.frameSeconds);
            most = std::max(most, probe->fixedUpdates - before);
        }
        EXPECT_EQ(probe->fixedUpdates, c.steps);
        EXPECT_EQ(probe->updates, c.frames) << "every frame updates, paused or not";
        EXPECT_LE(most, static_cast<int>(std::ceil(c.frameSeconds * c.timeScale / 0.02f))) << "no bursts";
    }
}

TEST_F(TimeWorld, DeltaTimeReadsTheStepInsideFixedUpdateAndTheScaledFrameOutside) {
    std::vector<float> fixedDeltas, frameDeltas, unscaled;
    probe->action = [&](Probe&, const std::string& hook) {
        if (hook == "FixedUpdate") fixedDeltas.push_back(Time::DeltaTime());
        if (hook == "Update") {
            frameDeltas.push_back(Time::DeltaTime());
            unscaled.push_back(Time::UnscaledDeltaTime());
        }
    };
    Time::SetTimeScale(0.5f);
    // 0.1 s at half speed is 0.05 s of scaled time: two steps of 0.02 s, with 0.01 s left over.
    // Update reads the whole 0.05 s.
    engine.Frame(0.1f);
    EXPECT_THAT(fixedDeltas, ElementsAre(0.02f, 0.02f)) << "0.05 s of scaled time";
    EXPECT_THAT(frameDeltas, ElementsAre(0.05f));
    EXPECT_THAT(unscaled, ElementsAre(0.1f));

    Time::SetTimeScale(0);
    fixedDeltas.clear();
    frameDeltas.clear();
    engine.Frame(0.1f);
    EXPECT_THAT(fixedDeltas, IsEmpty());
    EXPECT_THAT(frameDeltas, ElementsAre(0.0f));
    double pausedAt = Time::TimeSinceStart();
    Frames(30);
    EXPECT_EQ(Time::TimeSinceStart(), pausedAt);
    // Unscaled time runs on through the pause: two frames of 0.1 s and thirty of 1/60 s, 0.7 s in
    // all.
    EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 0.2 + 30 * Frame60, 1e-5);

    // Back from the pause: the normal rate, no catching up on the paused time.
    Time::SetTimeScale(1);
    int before = probe->fixedUpdates;
    // One second plus the 0.01 s left from before the pause holds 50 steps. Making up the 0.6 s of
    // paused time would add 30.
    Frames(60);
    EXPECT_EQ(probe->fixedUpdates - before, 50);
}

TEST(Time, ALongFrameIsCutToTheMaximumDeltaTime) {
    EngineSettings settings;
    // Raised well above the 16 steps expected, so that the limit on the frame time is what bounds
    // them and not the limit on steps.
    settings.maxPhysicsStepsPerFrame = 100;
    Engine engine(settings);
    auto* probe = GameObject::Create("A")->AddComponent<Probe>();
    float seen = 0;
    probe->action = [&](Probe&, const std::string& hook) {
        if (hook == "Update") seen = Time::DeltaTime();
    };
    // The scaled clock gets the maximum of about 1/3 s, which holds 16 whole steps, while the
    // unscaled delta keeps the full 2 s.
    engine.Frame(2.0f);
    EXPECT_FLOAT_EQ(seen, Time::MaximumDeltaTime());
    EXPECT_NEAR(Time::TimeSinceStart(), Time::MaximumDeltaTime(), 1e-6);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
    EXPECT_EQ(probe->fixedUpdates, 16) << "the steps that fit 1/3 s";
}

TEST(Time, TheStepCountPerFrameIsCappedAndTheDebtDropped) {
    Engine engine;  // at most 8 steps a frame
    auto* probe = GameObject::Create("A")->AddComponent<Probe>();
    // 0.3 s would hold 15 steps. Eight run and the time of the others is dropped; had it been
    // kept, the next short frame would run another burst of up to eight.
    engine.Frame(0.3f);
    EXPECT_EQ(probe->fixedUpdates, 8);
    engine.Frame(0.02f);
    EXPECT_LE(probe->fixedUpdates, 10) << "the skipped steps are not made up later";
}

// The call is due after 0.1 s: five frames reach 0.083 s and two more 0.117 s. After it has run,
// IsInvoking no longer reports it.
TEST_F(TimeWorld, InvokeCallsAReflectedOperationAfterScaledSeconds) {
    probe->Invoke("Ping", 0.1f);
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    EXPECT_TRUE(probe->IsInvoking());
    EXPECT_FALSE(probe->IsInvoking("Pong"));
    Calls().clear();
    Frames(5);
    EXPECT_THAT(CallsOf("A"), ::testing::Not(::testing::Contains("Ping")));
    Frames(2);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "A.Ping"), 1);
    EXPECT_FALSE(probe->IsInvoking("Ping"));

    // Paused time holds it; a disabled component still gets it.
    probe->Invoke("Ping", 0.05f);
    Time::SetTimeScale(0);
    Frames(10);
    // Disabled before the log is cleared, so OnDisable is not in the list. With no Update from a
    // disabled component, Ping must be the one entry left. Four frames give 0.067 s, past the 0.05
    // s delay.
    probe->SetEnabled(false);
    Time::SetTimeScale(1);
    Calls().clear();
    Frames(4);
    EXPECT_THAT(CallsOf("A"), ElementsAre("Ping"));
}

TEST_F(TimeWorld, CancelInvokeByNameOrAllAndRepeatingCalls) {
    probe->Invoke("Ping", 0.05f);
    probe->Invoke("Pong", 0.05f);
    // Cancelling by name leaves the other pending call alone, although both are due at the same
    // time.
    probe->CancelInvoke("Ping");
    EXPECT_FALSE(probe->IsInvoking("Ping"));
    EXPECT_TRUE(probe->IsInvoking("Pong"));
    Calls().clear();
    Frames(6);
    EXPECT_THAT(CallsOf("A"), ::testing::IsSupersetOf({"Pong"}));
    EXPECT_EQ(IndexOf("A.Ping"), -1);

    probe->InvokeRepeating("Ping", 0.1f, 0.1f);
    Calls().clear();
    // Calls fall due at 0.1, 0.2, 0.3, 0.4 and 0.5 s. Stopping halfway to the sixth keeps rounding
    // of the frame times from changing the count.
    Frames(33);  // 0.55 s
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "A.Ping"), 5);
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    // Without a name it drops all pending calls of the component, repeating ones included.
    probe->CancelInvoke();
    EXPECT_FALSE(probe->IsInvoking());
    Calls().clear();
    Frames(12);
    EXPECT_EQ(IndexOf("A.Ping"), -1);
}

TEST_F(TimeWorld, DelayedCallsOfADestroyedComponentAreDropped) {
    probe->Invoke("Ping", 0.1f);
    // With a delay of 0 the first call is due in the very frame that destroys the object, hence
    // the allowance of one call below.
    probe->InvokeRepeating("Pong", 0.0f, 0.02f);
    Object::Destroy(probe->GetGameObject());
    Calls().clear();
    Frames(12);
    EXPECT_EQ(IndexOf("A.Ping"), -1);
    EXPECT_LE(std::count(Calls().begin(), Calls().end(), "A.Pong"), 1) << "at most the call due in the destroy frame";
}

TEST_F(TimeWorld, InvokingAnOperationThatIsNotReflectedLogsAnError) {
    LogCapture log;
    probe->Invoke("Pang", 0.1f);
    // Nothing is queued for an unknown name: the error is logged by Invoke itself, before a frame
    // has run.
    EXPECT_FALSE(probe->IsInvoking("Pang"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "Pang"));
    // Goes past the 0.1 s delay to show that the refused call has no later effect.
    Frames(10);
}
