/*
 * Starts tweens on transforms, materials, a camera and plain floats, advances the engine by fixed
 * amounts of time and compares the results with hand-worked values. The tests follow a tween
 * through its life: delay, start, loops, pause, rewind, completion and kill, with callback
 * counters showing which stages were reported. Another group checks what ends a tween from
 * outside, such as a destroyed target, a released material or an engine that is gone. Most tweens
 * use linear easing, so the expected value is simply the elapsed share of the change.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweening.h"
#include "engine/tween/TweenTestUtil.h"

using namespace ef;
using tweentest::Step;

namespace {

struct TweenFixture : ::testing::Test {
    Engine engine;
    Transform* NewNode(const char* name = "Node") { return GameObject::Create(name)->GetTransform(); }
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
};

// Compares per component. An eps of 0 demands exact equality, which the tests use for values that
// must have landed on the target or not moved at all.
void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(TweenFixture, MoveReachesItsTargetAndTheHandleEmptiesOnCompletion) {
    Transform* t = NewNode();
    int starts = 0, completes = 0, updates = 0;
    Tween tween = Tweens::Move(t, {10, 0, 0}, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnStart([&] { ++starts; })
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { ++completes; });
    EXPECT_TRUE(tween.IsActive());
    Step(engine, 0.5f);
    EXPECT_NEAR(t->GetPosition().x, 5.0f, 0.01f);
    Step(engine, 0.6f);
    // Exact, although the steps pass the end of the tween: the last update has to write the end
    // value itself, not something a little beyond or short of it.
    ExpectVec(t->GetPosition(), {10, 0, 0}, 0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_GE(updates, 60);
    EXPECT_FALSE(tween.IsActive());
    tween.Restart();  // on an empty handle: nothing
    Step(engine, 0.1f);
    ExpectVec(t->GetPosition(), {10, 0, 0}, 0);
}

TEST_F(TweenFixture, DelayWaitsAndTheStartValueIsTakenWhenTheDelayEnds) {
    Transform* t = NewNode();
    Tweens::LocalMove(t, {0, 4, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(engine, 0.25f);
    ExpectVec(t->GetLocalPosition(), {0, 0, 0}, 0);
    t->SetLocalPosition({0, 2, 0});  // moved by someone else during the delay
    // The first 0.25 s uses up the rest of the delay and the other 0.5 s is half of the move. With
    // the start taken at creation, y would be about 2 instead of 3.
    Step(engine, 0.25f + 0.5f);
    EXPECT_NEAR(t->GetLocalPosition().y, 3.0f, 0.05f);  // half way from 2 to 4
}

TEST_F(TweenFixture, LoopEndStates) {
    // `at` is the total time stepped and `expected` the value then.
    struct Case {
        LoopType type;
        int loops;
        float at;
        float expected;
    };
    // A linear tween 0 -> 10 over 1 s.
    const Case cases[] = {
        {LoopType::Restart, 2, 1.5f, 5},      // second pass, half way
        {LoopType::Restart, 2, 3.0f, 10},     // ends at the end value
        {LoopType::Yoyo, 2, 1.25f, 7.5f},     // coming back
        {LoopType::Yoyo, 2, 3.0f, 0},         // ends where it started
        {LoopType::Yoyo, 3, 4.0f, 10},        // odd count ends at the end
        {LoopType::Incremental, 3, 4.0f, 30}, // each loop goes on by the same change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " type " << static_cast<int>(c.type) << " at " << c.at);
        float value = 0;
        int steps = 0;
        Tween tw = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                       .SetEase(Ease::Linear)
                       .SetLoops(c.loops, c.type)
                       .OnStepComplete([&] { ++steps; });
        Step(engine, c.at, 0.05f);
        EXPECT_NEAR(value, c.expected, 0.02f);
        // One loop lasts 1 s, so the loop count is also the full duration in seconds. Rows that
        // stop earlier, at 1.5 and 1.25, are still running and skip these checks.
        if (c.at >= c.loops) {
            EXPECT_EQ(steps, c.loops);
            EXPECT_FALSE(tw.IsActive());
        }
        // Unfinished tweens hold references to this round's `value` and `steps`, so they must be
        // gone before those variables are.
        Tweens::KillAll();
    }
}

TEST_F(TweenFixture, InfiniteYoyoSwingsForever) {
    Transform* t = NewNode();
    t->SetLocalPosition({0, 0, 0});
    // A loop count of -1 means no end, which is why FullDuration is infinite below.
    Tween tw = Tweens::LocalMove(t, {2, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Step(engine, 101.0f, 0.05f);  // 101 half swings: out at the far end
    EXPECT_NEAR(t->GetLocalPosition().x, 2.0f, 0.02f);
    // Half a second into the way back from 2 to 0, so x is 1.
    Step(engine, 0.5f, 0.05f);
    EXPECT_NEAR(t->GetLocalPosition().x, 1.0f, 0.02f);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_TRUE(std::isinf(tw.FullDuration()));
}

TEST_F(TweenFixture, RealTimeTweensRunAtTimeScaleZeroWhileScaledOnesStandStill) {
    Transform* scaled = NewNode("Scaled");
    Transform* real = NewNode("Real");
    Tweens::Move(scaled, {1, 0, 0}, 0.5f);
    // SetUpdate(true) puts this tween on real time, so a time scale of 0 does not hold it.
    Tweens::Move(real, {1, 0, 0}, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0);
    Step(engine, 1.0f);
    ExpectVec(scaled->GetPosition(), {0, 0, 0}, 0);
    ExpectVec(real->GetPosition(), {1, 0, 0}, 0);
    // The scaled tween has not advanced so far, so 0.6 s at normal speed is enough for its whole
    // 0.5 s.
    Time::SetTimeScale(1);
    Step(engine, 0.6f);
    ExpectVec(scaled->GetPosition(), {1, 0, 0}, 0);
}

TEST_F(TweenFixture, KillByTarget) {
    Transform* a = NewNode("A");
    Transform* b = NewNode("B");
    int killed = 0, completed = 0;
    Tween moveA = Tweens::Move(a, {5, 0, 0}, 1.0f).OnKill([&] { ++killed; });
    Tweens::Scale(a, 2.0f, 1.0f).OnComplete([&] { ++completed; });
    Tween moveB = Tweens::Move(b, {5, 0, 0}, 1.0f);
    Step(engine, 0.2f);
    EXPECT_TRUE(Tween::IsTweening(a));
    Vector3 frozen = a->GetPosition();
    // Returns how many tweens were killed: the move and the scale on `a`. Only the move has an
    // OnKill, so `killed` is 1.
    EXPECT_EQ(Tween::Kill(a), 2);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(completed, 0);  // killed without completing
    EXPECT_FALSE(Tween::IsTweening(a));
    Step(engine, 0.3f);
    ExpectVec(a->GetPosition(), frozen, 0);
    EXPECT_TRUE(moveB.IsActive());
    // b has moved for 0.5 s and a only for 0.2 s before it was killed, so b must be further along
    // the same path.
    EXPECT_GT(b->GetPosition().x, frozen.x);

    // Killing with completion jumps to the end and runs OnComplete.
    Tweens::Scale(b, 3.0f, 1.0f).OnComplete([&] { ++completed; });
    Step(engine, 0.1f);
    // Two again, the move begun earlier and the new scale, and both jump to their ends.
    // `completed` becomes 1 because only the scale on b reports there, and the one on a was killed
    // without completing.
    EXPECT_EQ(Tween::Kill(b, true), 2);
    EXPECT_EQ(completed, 1);
    ExpectVec(b->GetLocalScale(), {3, 3, 3}, 0);
    ExpectVec(b->GetPosition(), {5, 0, 0}, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
    GameObject* go = GameObject::Create("Doomed");
    Transform* t = go->GetTransform();
    int calls = 0;
    bool destroyed = false;
    Tween move = Tweens::Move(t, {3, 0, 0}, 1.0f);
    // The getter and setter know nothing of any object. SetTarget is what ties this tween to the
    // transform and lets it end with it.
    Tween generic = Tweens::To([] { return 0.0f; },
                               [&](float) {
                                   ++calls;
                                   EXPECT_FALSE(destroyed) << "setter ran after its target was destroyed";
                               },
                               1.0f, 1.0f)
                        .SetTarget(t);
    Step(engine, 0.2f);
    EXPECT_GT(calls, 0);
    Object::Destroy(go);
    engine.Frame(1.0f / 60);  // the object goes at the end of this frame
    // Set only after the frame in which the object goes, since the setter may still run rightly
    // during that frame.
    destroyed = true;
    Step(engine, 1.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(generic.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, PlayBackwardsPauseAndRestart) {
    float value = 0;
    int rewinds = 0;
    Tween tw = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                   .SetEase(Ease::Linear)
                   .SetAutoKill(false)
                   .OnRewind([&] { ++rewinds; });
    Step(engine, 1.2f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(tw.IsActive());  // survives completion
    EXPECT_TRUE(tw.IsComplete());
    tw.PlayBackwards();
    // Back from the end at 1.0 s to 0.5 s. The 0.2 s stepped beyond the end does not count, or the
    // value would still be higher.
    Step(engine, 0.5f);
    EXPECT_NEAR(value, 5.0f, 0.05f);
    tw.Pause();
    Step(engine, 0.5f);
    EXPECT_NEAR(value, 5.0f, 0.05f);
    tw.Play();
    Step(engine, 0.6f);
    // The 0.6 s is more than the 0.5 s left, so the tween stops exactly at its start and reports
    // one rewind.
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(rewinds, 1);
    EXPECT_FALSE(tw.IsPlaying());
    value = 99;  // the start value was taken once, at the first start
    tw.Restart();
    EXPECT_EQ(value, 0.0f);
    Step(engine, 0.5f);
    // Half way from the remembered 0 to 10. A start value read again would be 99 and give 54.5
    // here.
    EXPECT_NEAR(value, 5.0f, 0.05f);
}

TEST_F(TweenFixture, RotateAndRelativeAndFrom) {
    Transform* t = NewNode();
    Tweens::Rotate(t, {0, 90, 0}, 0.5f);
    Transform* spin = NewNode("Spin");
    // A turn of 360 degrees ends in the orientation it began with, so the shortest way would be
    // not to move. This mode keeps the full turn.
    Tween full = Tweens::LocalRotate(spin, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Transform* rel = NewNode("Relative");
    rel->SetPosition({1, 1, 1});
    // The vector is added to the start: (1, 1, 1) plus (0, 2, 0) gives (1, 3, 1).
    Tweens::Move(rel, {0, 2, 0}, 0.5f).SetRelative();
    Transform* from = NewNode("From");
    from->SetLocalScale({1, 1, 1});
    // From swaps the direction: the scale jumps to 0 and grows back to the 1 it had.
    Tweens::Scale(from, 0.0f, 1.0f).SetEase(Ease::Linear).From();
    Step(engine, 0.5f);
    // Compares orientations by the angle between them, since different Euler angles or quaternion
    // signs can mean the same rotation.
    EXPECT_NEAR(Math::Angle(t->GetRotation(), Math::Euler(0, 90, 0)), 0.0f, 0.1f);
    EXPECT_NEAR(spin->GetLocalEulerAngles().y, 180.0f, 1.0f);  // half of a full turn
    ExpectVec(rel->GetPosition(), {1, 3, 1});
    EXPECT_NEAR(from->GetLocalScale().x, 0.5f, 0.02f);  // from 0 up to the scale it had
    Step(engine, 0.6f);
    EXPECT_NEAR(from->GetLocalScale().x, 1.0f, 1e-5f);
    EXPECT_FALSE(full.IsActive());
}

TEST_F(TweenFixture, PathsPassThroughTheirPoints) {
    Transform* lin = NewNode("Linear");
    // Two legs of 3 and 4 units: at constant speed the corner comes at 3/7 of the time.
    Tweens::Path(lin, {{3, 0, 0}, {3, 4, 0}}, 7.0f, PathType::Linear).SetEase(Ease::Linear);
    Transform* cr = NewNode("Curve");
    // Larger than any distance on this path, so the first update replaces it.
    float closestToMiddle = 1e9f;
    Tween curve = Tweens::Path(cr, {{2, 2, 0}, {4, 0, 0}}, 1.0f, PathType::CatmullRom).SetEase(Ease::Linear).OnUpdate([&] {
        closestToMiddle = std::min(closestToMiddle, glm::length(cr->GetPosition() - Vector3(2, 2, 0)));
    });
    Step(engine, 3.0f, 0.05f);
    ExpectVec(lin->GetPosition(), {3, 0, 0}, 0.02f);
    Step(engine, 4.5f, 0.05f);
    ExpectVec(lin->GetPosition(), {3, 4, 0}, 0);
    ExpectVec(cr->GetPosition(), {4, 0, 0}, 0);
    // The distance is sampled only once per update, so a sample may fall a little beside the
    // point, and the tolerance allows for that.
    EXPECT_LT(closestToMiddle, 0.1f);  // the curve goes through the middle point
    EXPECT_FALSE(curve.IsActive());
}

TEST_F(TweenFixture, HandlesOfAnEarlierEngineReadEmpty) {
    Tween old;
    {
        Engine other;
        float v = 0;
        old = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 10.0f);
        EXPECT_TRUE(old.IsActive());
    }
    EXPECT_FALSE(old.IsActive());  // `engine` has a tween system of its own, not that one
    float w = 0;
    // A new tween in the surviving engine must not bring the old handle back to life, which could
    // happen if handles were matched only by a number that is used again.
    Tweens::To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 10.0f);
    EXPECT_FALSE(old.IsActive());
    // Killing through an empty handle must do nothing, even though the tween system it came from
    // is gone.
    old.Kill();
}

TEST_F(TweenFixture, MaterialColourAndCameraFieldOfView) {
    auto material = Material::Create(Shader::Lit(), Color(1, 0, 0, 1));
    Tweens::Color(material, Color(0, 0, 1, 1), 0.5f).SetEase(Ease::Linear);
    auto shared = Material::Create();
    Tween fade = Tweens::Fade(shared, 0.0f, 1.0f);
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->SetFieldOfView(60);
    Tweens::FieldOfView(cam, 30, 0.5f).SetEase(Ease::Linear);
    Step(engine, 0.25f);
    // Half of 0.5 s has passed: red has gone from 1 to 0.5, and the field of view from 60 to 45.
    EXPECT_NEAR(material->GetColor().r, 0.5f, 0.02f);
    EXPECT_NEAR(cam->GetFieldOfView(), 45.0f, 0.5f);
    Material* raw = shared.get();
    // Material tweens are found by the plain address of the material, so a raw pointer is enough
    // to kill them, and only the fade on `shared` matches.
    EXPECT_EQ(Tween::Kill(static_cast<const void*>(raw)), 1);
    EXPECT_FALSE(fade.IsActive());
    // A material nobody holds any more: its tween stops by itself.
    Tween orphan = Tweens::Fade(material, 0.0f, 1.0f);
    // Drops the test's last reference. The tween must not keep the material alive itself, or it
    // would run on for its full second.
    material.reset();
    Step(engine, 0.1f);
    EXPECT_FALSE(orphan.IsActive());
    Step(engine, 0.3f);
    EXPECT_EQ(cam->GetFieldOfView(), 30.0f);
}
