// Routines: the waits, nesting, stopping, completion callbacks and failures.
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

using namespace ef;
using namespace coretest;
using ::testing::ElementsAre;

namespace {


/// Counts the routine frames alive: a frame that is stopped must be freed.
struct Witness {
    // Not owned. The int must outlive the routine, because the destructor writes to it when the
    // frame is freed.
    int* alive;
    explicit Witness(int* a) : alive(a) { ++*alive; }
    ~Witness() { --*alive; }
};

Routine SetAfterScaled(float seconds, bool* done) {
    co_await WaitForSeconds(seconds);
    *done = true;
}

Routine SetAfterReal(float seconds, bool* done) {
    co_await WaitForSecondsRealtime(seconds);
    *done = true;
}

// The count rises after a wait, so starting the routine leaves it untouched. The last increment
// and the end of the routine share one resume: with frames = 3 the third resume counts to 3 and
// finishes.
Routine CountFrames(int* counter, int frames, int* alive = nullptr) {
    // Takes the place of a missing counter. It is declared before w and so destroyed after it,
    // which leaves the Witness destructor a live int to decrement.
    int dummy = 0;
    Witness w(alive ? alive : &dummy);
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        ++*counter;
    }
}

// Endless, so it has to be stopped from outside. The flag is read straight after the resume and so
// records whether that resume happened inside a physics step.
Routine CountFixedSteps(int* counter, bool* inFixedStep) {
    for (;;) {
        co_await WaitForFixedUpdate();
        ++*counter;
        *inFixedStep = Time::InFixedStep();
    }
}

Routine MarkEndOfFrame() {
    co_await WaitForEndOfFrame();
    Calls().push_back("routine.EndOfFrame");
}

Routine SetWhenUntil(const bool* flag, bool* done) {
    // The lambda copies the pointer and not the bool, so the condition sees what the test writes
    // to the flag between frames.
    co_await WaitUntil([flag] { return *flag; });
    *done = true;
}

Routine SetWhenWhile(const bool* flag, bool* done) {
    co_await WaitWhile([flag] { return *flag; });
    *done = true;
}

Routine Inner(std::vector<std::string>* log, int* alive) {
    Witness w(alive);
    co_await NextFrame();
    log->push_back("inner-1");
    co_await NextFrame();
    log->push_back("inner-2");
}

Routine Outer(std::vector<std::string>* log, int* alive) {
    Witness w(alive);
    log->push_back("outer-begin");
    co_await Inner(log, alive);
    log->push_back("outer-end");
}

// With frames = 0 the loop is skipped and the throw comes before any wait, while StartCoroutine is
// still running the routine's first part.
Routine FailAfter(int frames, const char* message) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    throw std::runtime_error(message);
}

Routine FailingInner() {
    co_await NextFrame();
    throw std::runtime_error("inner broke");
}

// The flag is set only if the await returns normally, so it shows whether a failure in the inner
// routine lets the outer one continue.
Routine OuterOfFailing(bool* afterInner) {
    co_await FailingInner();
    *afterInner = true;
}

Routine Immediate(int* ran) {
    ++*ran;
    // This keyword makes the function a coroutine. Without it the body would be an ordinary
    // function that returns no Routine.
    co_return;
}

struct RoutineWorld : ::testing::Test {
    // Members are initialised in declaration order, so the engine must stay above host, whose
    // initialiser already creates an object.
    Engine engine;
    Probe* host = GameObject::Create("Host")->AddComponent<Probe>();
    void Frames(int n, float seconds = Frame60) {
        for (int i = 0; i < n; ++i) engine.Frame(seconds);
    }
};

}  // namespace

// Both waits ask for 0.1 s. Twelve frames at scale 0 are 0.2 s of real time and no scaled time.
// Back at scale 1, five frames give 0.083 s, which is too little, and seven give 0.117 s, which is
// enough.
TEST_F(RoutineWorld, ScaledWaitsStandStillAtTimeScaleZeroRealWaitsGoOn) {
    bool scaled = false, real = false;
    Time::SetTimeScale(0);
    host->StartCoroutine(SetAfterScaled(0.1f, &scaled));
    host->StartCoroutine(SetAfterReal(0.1f, &real));
    Frames(12);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    Time::SetTimeScale(1);
    Frames(5);
    EXPECT_FALSE(scaled) << "0.083 s of scaled time";
    Frames(2);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineWorld, NextFrameResumesOncePerFrameAndNeverInTheFrameItWasAskedIn) {
    int counter = 0;
    RoutineHandle handle = host->StartCoroutine(CountFrames(&counter, 3));
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(handle.IsRunning());
    // The repeated 3 is a fourth frame, which shows that a finished routine is not resumed again.
    for (int expected : {1, 2, 3, 3}) {
        engine.Frame(Frame60);
        EXPECT_EQ(counter, expected);
    }
    EXPECT_FALSE(handle.IsRunning());

    // Started from Update: the frame's routine phase that follows is not "the next frame".
    int fromUpdate = 0;
    // Update runs in both frames below; the flag keeps the hook to a single routine, so fromUpdate
    // has one writer.
    bool started = false;
    host->action = [&](Probe& p, const std::string& hook) {
        if (hook == "Update" && !started) {
            started = true;
            p.StartCoroutine(CountFrames(&fromUpdate, 5));
        }
    };
    engine.Frame(Frame60);
    EXPECT_EQ(fromUpdate, 0);
    engine.Frame(Frame60);
    EXPECT_EQ(fromUpdate, 1);
}

TEST_F(RoutineWorld, WaitForFixedUpdateResumesAfterEachPhysicsStepAndNotWhilePaused) {
    int steps = 0;
    bool inFixedStep = false;
    host->StartCoroutine(CountFixedSteps(&steps, &inFixedStep));
    // The two steps use 0.04 s and leave 0.01 s in the accumulator. The 0.001 s frame below brings
    // it to 0.011 s, still short of a step.
    engine.Frame(0.05f);  // two 0.02 s steps
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(inFixedStep);
    engine.Frame(0.001f);
    EXPECT_EQ(steps, 2) << "a frame without a step";
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineWorld, WaitForEndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    // Gets the host's first-frame hooks over with, so that they don't appear in the list compared
    // below. It leaves about 0.0167 s in the accumulator, and the 0.001 s added later keeps it
    // under the 0.02 s step.
    engine.Frame(Frame60);
    host->action = [](Probe& p, const std::string& hook) {
        if (hook == "Update") p.StartCoroutine(MarkEndOfFrame());
    };
    Calls().clear();
    engine.Frame(0.001f);  // no physics step
    EXPECT_THAT(Calls(), ElementsAre("Host.Update", "Host.LateUpdate", "routine.EndOfFrame"));
}

// The conditions change between two frames, and a single further frame must be enough for both
// routines to see it. The second half covers a condition that holds from the start: it still costs
// one frame.
TEST_F(RoutineWorld, WaitUntilAndWaitWhileResumeInTheFirstFrameTheConditionAllows) {
    bool go = false, untilDone = false;
    bool hold = true, whileDone = false;
    host->StartCoroutine(SetWhenUntil(&go, &untilDone));
    host->StartCoroutine(SetWhenWhile(&hold, &whileDone));
    Frames(5);
    EXPECT_FALSE(untilDone);
    EXPECT_FALSE(whileDone);
    go = true;
    hold = false;
    engine.Frame(Frame60);
    EXPECT_TRUE(untilDone);
    EXPECT_TRUE(whileDone);

    bool already = true, alreadyDone = false;
    host->StartCoroutine(SetWhenUntil(&already, &alreadyDone));
    EXPECT_FALSE(alreadyDone) << "a wait never completes inside StartCoroutine";
    engine.Frame(Frame60);
    EXPECT_TRUE(alreadyDone);
}

// StartCoroutine runs the outer routine into the inner one up to its first wait, so two frames are
// alive when it returns. The inner routine's end and the outer's next line share a frame:
// "inner-2" and "outer-end" both appear after the second one.
TEST_F(RoutineWorld, ANestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    std::vector<std::string> log;
    int alive = 0;
    RoutineHandle handle = host->StartCoroutine(Outer(&log, &alive));
    EXPECT_THAT(log, ElementsAre("outer-begin"));
    EXPECT_EQ(alive, 2);
    engine.Frame(Frame60);
    EXPECT_THAT(log, ElementsAre("outer-begin", "inner-1"));
    EXPECT_TRUE(handle.IsRunning());
    engine.Frame(Frame60);
    EXPECT_THAT(log, ElementsAre("outer-begin", "inner-1", "inner-2", "outer-end"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(alive, 0);

    // Stopping the outer routine while the inner one waits stops and frees both.
    log.clear();
    handle = host->StartCoroutine(Outer(&log, &alive));
    engine.Frame(Frame60);
    host->StopCoroutine(handle);
    // Checked before another frame runs: StopCoroutine itself frees both frames rather than
    // leaving them to a later phase.
    EXPECT_EQ(alive, 0);
    Frames(3);
    EXPECT_THAT(log, ElementsAre("outer-begin", "inner-1"));
}

// One frame before the stop and two after it give 1 + 2 = 3 for the routines left running, while b
// stays at 1. The asked-for 100 frames are far more than the test runs, so an ended routine here
// was stopped.
TEST_F(RoutineWorld, StopOneOrAll) {
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = host->StartCoroutine(CountFrames(&a, 100));
    RoutineHandle hb = host->StartCoroutine(CountFrames(&b, 100));
    RoutineHandle hc = host->StartCoroutine(CountFrames(&c, 100));
    engine.Frame(Frame60);
    host->StopCoroutine(hb);
    EXPECT_FALSE(hb.IsRunning());
    EXPECT_TRUE(ha.IsRunning());
    Frames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 3);
    host->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(c, 3);
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_FALSE(hc.IsRunning());
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineWorld, RoutinesStopWhenTheirOwnerIsDisabledDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        // Runs between two frames, after the routine has been resumed once.
        std::function<void(Probe*)> act;
        int frames;  // a destroyed owner still works to the end of the frame
    };
    std::vector<Case> cases = {
        {"component disabled", [](Probe* p) { p->SetEnabled(false); }, 1},
        {"object deactivated", [](Probe* p) { p->GetGameObject()->SetActive(false); }, 1},
        {"object destroyed", [](Probe* p) { Object::Destroy(p->GetGameObject()); }, 2},
        {"component destroyed", [](Probe* p) { Object::Destroy(p); }, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new owner for each case, since the previous one was left disabled, inactive or
        // destroyed.
        Probe* owner = GameObject::Create("Owner")->AddComponent<Probe>();
        int counter = 0, alive = 0;
        // The callback refers to these loop locals, so the routine has to be gone before the
        // iteration ends.
        bool finished = false;
        RoutineHandle handle = owner->StartCoroutine(CountFrames(&counter, 100, &alive));
        handle.SetOnFinished([&] { finished = true; });
        engine.Frame(Frame60);
        c.act(owner);
        Frames(3);
        // The first frame counts 1. Disabling or deactivating stops the routine at once and leaves
        // it there; Destroy takes effect later, so the next frame still counts and the result is
        // 2.
        EXPECT_EQ(counter, c.frames);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(alive, 0) << "the routine's frame was freed";
        EXPECT_FALSE(finished) << "a stopped routine did not finish on its own";
    }
    // Enabling again does not bring a stopped routine back.
    Probe* owner = GameObject::Create("Again")->AddComponent<Probe>();
    int counter = 0;
    owner->StartCoroutine(CountFrames(&counter, 100));
    // The routine is waiting for its first frame here, so disabling ends it before it has counted
    // anything.
    owner->SetEnabled(false);
    owner->SetEnabled(true);
    Frames(3);
    EXPECT_EQ(counter, 0);
}

TEST_F(RoutineWorld, OnFinishedRunsOnceOnlyWhenTheRoutineCompletesByItself) {
    int counter = 0, finishedCount = 0;
    RoutineHandle done = host->StartCoroutine(CountFrames(&counter, 2));
    done.SetOnFinished([&] { ++finishedCount; });
    // The routine ends in the second frame. The other three would reveal a callback that ran
    // again.
    Frames(5);
    EXPECT_EQ(finishedCount, 1);

    int stoppedCalls = 0;
    RoutineHandle stopped = host->StartCoroutine(CountFrames(&counter, 2));
    stopped.SetOnFinished([&] { ++stoppedCalls; });
    host->StopCoroutine(stopped);
    Frames(5);
    EXPECT_EQ(stoppedCalls, 0);

    // A routine without waits has finished by the time its handle is returned; the
    // callback set afterwards still learns about it.
    int ran = 0, immediateCalls = 0;
    RoutineHandle immediate = host->StartCoroutine(Immediate(&ran));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(immediate.IsRunning());
    immediate.SetOnFinished([&] { ++immediateCalls; });
    // The callback runs inside SetOnFinished itself, as no frame has passed. The frames that
    // follow must not call it a second time.
    EXPECT_EQ(immediateCalls, 1);
    Frames(2);
    EXPECT_EQ(immediateCalls, 1);
}

// The callback runs in frames 1 to 4 and makes links 1, 2, 3 and 4. The first three calls start a
// new routine, which counts in the following frame, so chained ends at 4. The calls stop
// waiting[1] to waiting[4], leaving entries 0 and 5 to 19 to reach 10.
TEST_F(RoutineWorld, OnFinishedMayStartAndStopRoutinesWhileOthersAreWaiting) {
    // A chain: each routine's end starts the next, while many others wait in the same
    // phase and one of them gets stopped from the callback.
    int chained = 0, links = 0;
    std::vector<RoutineHandle> waiting;
    // A named std::function, because the lambda passes itself on by reference; an auto variable
    // could not be used in its own initialiser. It must stay in scope while the chain runs.
    std::function<void()> next = [&] {
        if (++links < 4) host->StartCoroutine(CountFrames(&chained, 1)).SetOnFinished(next);
        host->StopCoroutine(waiting[links]);
    };
    // The callback indexes waiting, which is still empty here. That works because the routine
    // waits for a frame, and no frame runs until the list is filled.
    host->StartCoroutine(CountFrames(&chained, 1)).SetOnFinished(next);  // ahead of the others
    // Sized once and not resized afterwards, since the routines hold pointers to its elements.
    std::vector<int> counters(20, 0);
    for (int& c : counters) waiting.push_back(host->StartCoroutine(CountFrames(&c, 10)));
    Frames(12);
    EXPECT_EQ(links, 4);
    EXPECT_EQ(chained, 4);
    EXPECT_EQ(counters[0], 10);
    EXPECT_EQ(counters[19], 10);
    // Stopped by the first callback, in the first frame. The test leaves open whether this routine
    // was resumed before that.
    EXPECT_LT(counters[1], 10);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// Four failures at different points: before the first wait, after two frames, inside a nested
// routine and inside a wait's condition. None of them may escape from StartCoroutine or Frame, or
// disturb the counting routine.
TEST_F(RoutineWorld, AFailingRoutineIsLoggedAndStoppedAndTheRestGoesOn) {
    LogCapture log;
    int counter = 0;
    host->StartCoroutine(CountFrames(&counter, 5));
    RoutineHandle failsNow = host->StartCoroutine(FailAfter(0, "broke at once"));
    EXPECT_FALSE(failsNow.IsRunning());
    RoutineHandle failsLater = host->StartCoroutine(FailAfter(2, "broke later"));
    bool finished = false;
    failsLater.SetOnFinished([&] { finished = true; });
    bool afterInner = false;
    host->StartCoroutine(OuterOfFailing(&afterInner));
    bool waitDone = false;
    // The pointer is a parameter and not a capture. Parameters are copied into the coroutine's
    // frame, while captures live in the closure, a temporary that is gone after this statement
    // although the routine is still waiting.
    host->StartCoroutine([](bool* done) -> Routine {
        co_await WaitUntil([]() -> bool { throw std::runtime_error("predicate broke"); });
        *done = true;
    }(&waitDone));
    Frames(6);

    EXPECT_TRUE(log.Contains(LogKind::Exception, "broke at once"));
    EXPECT_TRUE(log.Contains(LogKind::Exception, "broke later"));
    EXPECT_TRUE(log.Contains(LogKind::Exception, "inner broke"));
    EXPECT_TRUE(log.Contains(LogKind::Exception, "predicate broke"));
    EXPECT_EQ(log.Count(LogKind::Exception), 4) << "each failure once";
    EXPECT_FALSE(failsLater.IsRunning());
    EXPECT_FALSE(finished) << "a failure is not a completion";
    EXPECT_FALSE(afterInner) << "the outer routine does not go on past a failed inner one";
    EXPECT_FALSE(waitDone);
    EXPECT_EQ(counter, 5);
    // The owner itself stays enabled: it was updated in all six frames, although four of its
    // routines failed.
    EXPECT_EQ(host->updates, 6);
}

TEST_F(RoutineWorld, AnInactiveBehaviourStartsNoRoutine) {
    LogCapture log;
    host->GetGameObject()->SetActive(false);
    int counter = 0;
    RoutineHandle handle = host->StartCoroutine(CountFrames(&counter, 1));
    // A refused start gives an empty handle, which converts to false, and the warning names the
    // object.
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains(LogKind::Warning, "Host"));
    host->GetGameObject()->SetActive(true);
    // Activating the object afterwards must not start the refused routine.
    Frames(2);
    EXPECT_EQ(counter, 0);
}
