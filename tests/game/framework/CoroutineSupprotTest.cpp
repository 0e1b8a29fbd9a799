/*
 * Checks a service that runs routines on behalf of a key, which may be a game object, a component
 * or a string. The tests start endless per-frame counters through its static calls, step frames
 * with the fixture and read the counters to see which routines still ran. One key holds one
 * routine, so a second start under it ends the earlier one. The service belongs to the scene and
 * is made anew on demand after a scene change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "game/framework/CoroutineSupprot.h"

namespace game {
namespace {

using test::FrameworkTest;

// Counts up once per frame until stopped.
ef::Routine Ticker(int* ticks) {
    while (true) {
        co_await ef::NextFrame();
        ++*ticks;
    }
}

TEST_F(FrameworkTest, SupportRoutinesKeepOnePerKeyAndReplaceTheEarlierOne) {
    auto* key = ef::GameObject::Create("Key");
    int first = 0, second = 0, other = 0, named = 0;
    CoroutineSupprot::StartSupportCoroutine(key, Ticker(&first));
    CoroutineSupprot::StartSupportCoroutine(key->GetTransform(), Ticker(&other));  // another object
    CoroutineSupprot::StartSupportCoroutine("_scrollRect_AlgnBack", Ticker(&named));
    Frames(2);
    CoroutineSupprot::StartSupportCoroutine(key, Ticker(&second));
    CoroutineSupprot::StartSupportCoroutine(std::string("_scrollRect_") + "AlgnBack", Ticker(&named));
    Frames(3);
    // The first counter stops at the 2 frames before its replacement; the second gets the 3 after
    // it.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(other, 5);
    // Both named routines add to the same int: 2 frames plus 3 give 5, where two live ones would
    // give 8.
    EXPECT_EQ(named, 5);  // the same name from another string is the same key
    EXPECT_EQ(CoroutineSupprot::Instance()->ObjectsForHelp().size(), 3u);

    CoroutineSupprot::StopSupprotCoroutine(key);
    Frames(2);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(CoroutineSupprot::Instance()->ObjectsForHelp().size(), 2u);
}

TEST_F(FrameworkTest, SupportRoutinesOutliveTheirKeyButNotTheScene) {
    int ticks = 0;
    engine.AddScene({"Level", "", [&](ef::Engine&) {
                         auto* key = ef::GameObject::Create("Key")->AddComponent<ef::Behaviour>();
                         CoroutineSupprot::StartSupportCoroutine(key, Ticker(&ticks));
                     }});
    engine.AddScene({"Next", "", [](ef::Engine&) {}});
    engine.LoadSceneImmediate(0);
    ASSERT_NE(engine.Find("Coroutine Supprot"), nullptr);
    EXPECT_FALSE(engine.Find("Coroutine Supprot")->IsDontDestroyOnLoad());

    // The service runs the routine, not the key, so all 3 frames after this still count.
    ef::Object::Destroy(engine.Find("Key"));
    Frames(3);
    EXPECT_EQ(ticks, 3);

    engine.LoadSceneImmediate(1);
    Frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(CoroutineSupprot::Instance(), nullptr);

    // The next call makes a fresh service in the new scene.
    int later = 0;
    CoroutineSupprot::StartSupportCoroutine("key", Ticker(&later));
    Frames(1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(CoroutineSupprot::Instance()->ObjectsForHelp().size(), 1u);
}

}  // namespace
}  // namespace game
