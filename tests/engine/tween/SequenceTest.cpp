/*
 * Builds sequences out of small linear tweens on plain floats, steps the engine through time and
 * compares the floats with values worked out by hand. Covered are the placing of children on the
 * timeline, when a child takes its start value, playing backwards, loops, easing of the whole
 * timeline and relative steps. The last tests turn to wrong use, which must be logged and
 * otherwise ignored, and to callbacks that change tweens while the sequence is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tweening.h"
#include "engine/tween/TweenTestUtil.h"

using namespace ef;
using tweentest::Step;

namespace {

struct SequenceFixture : ::testing::Test {
    Engine engine;
    float a = 0, b = 0, c = 0;
    // Captures `value` by reference, so the float has to live as long as the tween. The tests pass
    // the fixture's own a, b and c, which outlive the test body.
    Tween Linear(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
};

}  // namespace

TEST_F(SequenceFixture, AppendJoinInsertAndCallbacksLandAtTheirTimes) {
    std::vector<std::string> events;
    double callbackAt = -1;
    Sequence seq = Tweens::NewSequence()
                       .Append(Linear(a, 10, 1.0f))     // 0..1
                       .Join(Linear(b, 10, 2.0f))       // 0..2
                       .AppendInterval(0.5f)            // end 2.5
                       .AppendCallback([&] { callbackAt = Time::TimeSinceStart(); events.push_back("callback"); })
                       .Insert(0.5f, Linear(c, 10, 1.0f))  // 0.5..1.5
                       .OnComplete([&] { events.push_back("complete"); });
    // The joined tween ends last, at 2.0, and the interval adds 0.5. The inserted tween ends at
    // 1.5 and so does not lengthen the sequence.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    Step(engine, 0.5f, 0.05f);
    EXPECT_NEAR(a, 5, 0.01f);
    EXPECT_NEAR(b, 2.5f, 0.01f);
    // c is inserted at 0.5, so it is only now about to begin.
    EXPECT_NEAR(c, 0, 1e-3f);
    Step(engine, 0.5f, 0.05f);
    EXPECT_NEAR(a, 10, 1e-4f);
    EXPECT_NEAR(b, 5, 0.01f);
    EXPECT_NEAR(c, 5, 0.01f);
    Step(engine, 1.0f, 0.05f);
    EXPECT_EQ(c, 10);
    EXPECT_EQ(b, 10);
    // Time is 2.0: all three tweens are done, but the interval still holds the callback back until
    // 2.5.
    EXPECT_TRUE(events.empty());
    Step(engine, 0.6f, 0.05f);
    // The callback runs in the frame that reaches 2.5, so it may be late by up to one step of
    // 0.05.
    EXPECT_NEAR(callbackAt, 2.5, 0.051);
    // Both fall at 2.5, and the callback on the timeline must run before the sequence reports
    // completion.
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceFixture, ChildrenTakeTheirStartWhenReachedAndRestartReplaysFromTheFirstState) {
    // Two steps on the same value: 0 -> 4, then the second step starts from 4.
    Sequence seq = Tweens::NewSequence().Append(Linear(a, 4, 1.0f)).Append(Linear(a, 8, 1.0f)).SetAutoKill(false);
    Step(engine, 1.5f, 0.05f);
    // Half way from 4 to 8. Had the second child taken its start when it was created, it would run
    // from 0 and stand at 4 here.
    EXPECT_NEAR(a, 6, 0.01f);
    Step(engine, 1.0f, 0.05f);
    EXPECT_EQ(a, 8);
    seq.Restart();
    // Checked with no Step in between: Restart itself puts the value back.
    EXPECT_EQ(a, 0);
    Step(engine, 1.5f, 0.05f);
    EXPECT_NEAR(a, 6, 0.01f);
    // Backwards through both children, down to the first one's start.
    int rewinds = 0;
    seq.OnRewind([&] { ++rewinds; });
    seq.PlayBackwards();
    Step(engine, 1.0f, 0.05f);
    // Going back 1.0 from 1.5 leaves 0.5 on the timeline, half way through the first child: 2.
    EXPECT_NEAR(a, 2, 0.01f);
    Step(engine, 1.0f, 0.05f);
    EXPECT_EQ(a, 0);
    // The last step goes back further than the 0.5 that was left, yet the rewind is reported once.
    EXPECT_EQ(rewinds, 1);
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(SequenceFixture, LoopingSequencesAndTheirEase) {
    // Yoyo: forward then back; restart: jumps back without replaying callbacks backwards.
    int calls = 0;
    Tweens::NewSequence().Append(Linear(a, 10, 1.0f)).InsertCallback(0.5f, [&] { ++calls; }).SetLoops(2, LoopType::Yoyo);
    Tweens::NewSequence().Append(Linear(b, 10, 1.0f)).SetLoops(3, LoopType::Restart);
    Tweens::NewSequence().Append(Linear(c, 10, 1.0f)).SetEase(Ease::InQuad);
    Step(engine, 0.5f, 0.05f);
    // InQuad at half time gives 0.5 * 0.5 = 0.25, and 0.25 of 10 is 2.5, although the child itself
    // is linear.
    EXPECT_NEAR(c, 2.5f, 0.01f);  // the sequence's ease bends its whole timeline
    Step(engine, 1.0f, 0.05f);
    // At 1.5 s the yoyo is half way back and the restarting one is half way through its second
    // pass, so both read 5.
    EXPECT_NEAR(a, 5, 0.01f);
    EXPECT_NEAR(b, 5, 0.01f);
    Step(engine, 2.0f, 0.05f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 10);
    EXPECT_EQ(calls, 2);  // passed going out and again coming back
}

TEST_F(SequenceFixture, RelativeSequenceAddsEachStepToWhereItStarts) {
    GameObject* go = GameObject::Create("Pop");
    Transform* t = go->GetTransform();
    t->SetLocalScale({2, 2, 2});
    Tweens::NewSequence()
        .Append(Tweens::Scale(t, Vector3(1.2f), 0.75f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(t, Vector3(1.0f), 0.25f).SetEase(Ease::Linear))
        .SetRelative()
        .SetEase(Ease::Linear);
    Step(engine, 0.8f, 0.05f);
    // The second step covers 0.05 of its 0.25 s, a fifth of its change of 1, so the scale is 3.2 +
    // 0.2 = 3.4.
    EXPECT_NEAR(t->GetLocalScale().x, 3.2f + 0.2f, 0.01f);  // 2 + 1.2, then 0.05 s into + 1
    Step(engine, 0.3f, 0.05f);
    EXPECT_NEAR(t->GetLocalScale().x, 4.2f, 1e-4f);
}

TEST_F(SequenceFixture, MisuseIsRefusedWithAnErrorNotACrash) {
    std::vector<std::string> errors;
    int id = Log::Subscribe([&](const std::string& text, const std::string&, LogKind kind) {
        if (kind == LogKind::Error || kind == LogKind::Warning) errors.push_back(text);
    });
    Tween started = Linear(a, 1, 1.0f);
    // Gets `started` going on its own, which is what makes the Append below a misuse.
    Step(engine, 0.1f);
    Sequence seq = Tweens::NewSequence().Append(started);  // already playing on its own
    Tween child = Linear(b, 1, 1.0f);
    seq.Append(child);
    Tweens::NewSequence().Append(child);  // already in a sequence
    Tween empty;
    seq.Append(empty);
    child.Kill();  // a child goes with its sequence only
    EXPECT_TRUE(child.IsActive());
    // One message for each of four misuses: appending a running tween, a tween that already has a
    // sequence and an empty handle, and killing a child directly.
    EXPECT_GE(errors.size(), 4u);
    Step(engine, 1.2f);
    EXPECT_EQ(b, 1);
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    Step(engine, 0.1f);
    // The subscriber writes into the local `errors`, so it has to go before that vector does.
    Log::Unsubscribe(id);
}

TEST_F(SequenceFixture, CallbacksMayKillAndCreateTweens) {
    Tween second;
    // Declared before it is assigned, so that the callback can capture the variable by reference.
    // By the time the callback runs, the handle is filled in.
    Sequence seq;
    seq = Tweens::NewSequence()
              .Append(Linear(a, 1, 0.5f))
              .AppendCallback([&] {
                  second = Linear(b, 1, 0.5f);
                  seq.Kill();
              })
              .Append(Linear(c, 1, 0.5f));
    Step(engine, 1.5f, 0.05f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 0);  // the sequence died before its last step
    EXPECT_FALSE(seq.IsActive());
}
