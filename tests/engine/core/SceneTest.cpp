// Scenes built by code: loading at the next frame, survivors, finding objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

using namespace ef;
using namespace coretest;
using ::testing::ElementsAre;

namespace {

// Starts each test with Menu loaded and Level registered but not built. The order of the AddScene
// calls gives the build indices: Menu is 0 and Level is 1.
struct SceneWorld : ::testing::Test {
    Engine engine;
    void SetUp() override {
        engine.AddScene({"Menu", "", [](Engine&) { GameObject::Create("MenuRoot")->AddComponent<Probe>(); }});
        engine.AddScene({"Level", "", [](Engine&) {
                             GameObject* root = GameObject::Create("LevelRoot");
                             root->AddComponent<Probe>();
                             // An inactive child without a Probe. It adds nothing to Calls() but
                             // counts as an object, which the object count after a load relies on.
                             GameObject::Create("Door", root->GetTransform())->SetActive(false);
                         }});
        // Loads without waiting for a frame, so the tests can add their own objects to Menu
        // straight away.
        engine.LoadSceneImmediate(0);
    }
};
}  // namespace

TEST_F(SceneWorld, LoadSceneReplacesTheSceneAtTheStartOfTheNextFrame) {
    EXPECT_EQ(engine.SceneCount(), 2);
    EXPECT_EQ(engine.ActiveScene().name, "Menu");
    // Takes Menu through its first frame, so that its start-up hooks are not in the lists compared
    // below.
    engine.Frame(ShortFrame);
    // A Ref turns false once its object is destroyed, which makes it a fit way to watch the old
    // scene go. A raw pointer would dangle.
    Ref<GameObject> menu(engine.Find("MenuRoot"));
    ASSERT_TRUE(menu);

    auto* probe = menu->GetComponent<Probe>();
    probe->action = [&](Probe&, const std::string& hook) {
        if (hook == "Update") engine.LoadScene("Level");
    };
    Calls().clear();
    engine.Frame(ShortFrame);
    EXPECT_TRUE(menu) << "the frame that asked for the load runs to its end";
    EXPECT_THAT(CallsOf("MenuRoot"), ElementsAre("Update", "LateUpdate"));
    EXPECT_EQ(engine.ActiveScene().name, "Menu");

    Calls().clear();
    engine.Frame(ShortFrame);
    EXPECT_FALSE(menu);
    EXPECT_EQ(engine.ActiveScene().name, "Level");
    EXPECT_EQ(engine.ActiveScene().buildIndex, 1);
    // One frame does it all: the old scene is torn down, then the new one is built, started and
    // updated. MenuRoot gets no Update in this frame, because the load comes before the update
    // phase.
    EXPECT_THAT(Calls(), ElementsAre("MenuRoot.OnDisable", "MenuRoot.OnDestroy", "LevelRoot.Awake", "LevelRoot.OnEnable",
                                     "LevelRoot.Start", "LevelRoot.Update", "LevelRoot.LateUpdate"));
    // LevelRoot and its inactive Door; nothing of Menu is left.
    EXPECT_EQ(engine.ObjectCount(), 2u);
}

TEST_F(SceneWorld, DontDestroyOnLoadTreesSurviveWithTheirPendingDelays) {
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* keeperChild = GameObject::Create("KeeperChild", keeper->GetTransform());
    // The mark is set on the child, yet the parent must survive as well: it applies to the whole
    // tree.
    keeperChild->MarkDontDestroyOnLoad();
    GameObject* timed = GameObject::Create("Timed");
    timed->MarkDontDestroyOnLoad();
    Ref<GameObject> k(keeper), kc(keeperChild), t(timed);
    // The delay starts before the load and has to go on counting across it.
    Object::Destroy(timed, 1.0f);
    int keeperUpdates = 0;
    keeper->AddComponent<Probe>()->action = [&](Probe&, const std::string& hook) {
        if (hook == "Update") ++keeperUpdates;
    };

    engine.LoadScene(1);
    engine.Frame(ShortFrame);
    EXPECT_EQ(engine.ActiveScene().name, "Level");
    EXPECT_TRUE(k);
    EXPECT_TRUE(kc);
    EXPECT_TRUE(t) << "its delay of 1 s has not run out";
    // The survivor is updated once in the frame that performs the load, neither skipped nor
    // updated twice.
    EXPECT_EQ(keeperUpdates, 1);
    EXPECT_EQ(engine.Find("MenuRoot"), nullptr);
    // Sixty frames add 1 s to the short frame already run, which takes the clock past the delay.
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
    EXPECT_FALSE(t);
    EXPECT_TRUE(k);
}

// One request by name and one by index, where only 0 and 1 exist. Each logs one error, and the
// frame that would have done the load leaves Menu in place.
TEST_F(SceneWorld, LoadingAnUnknownSceneLogsAndKeepsTheCurrentOne) {
    LogCapture log;
    engine.LoadScene("Nowhere");
    engine.LoadScene(7);
    engine.Frame(ShortFrame);
    EXPECT_EQ(log.Count(LogKind::Error), 2);
    EXPECT_EQ(engine.ActiveScene().name, "Menu");
    EXPECT_NE(engine.Find("MenuRoot"), nullptr);
}

TEST_F(SceneWorld, AFailedLoadIsCountedAndItsErrorKept) {
    // The runner reads these to exit non-zero and to show the error on screen.
    LogCapture log;
    engine.AddScene({"Broken", "", [](Engine&) {
                         // An object is created before the throw, so the load fails halfway and
                         // not at its start.
                         GameObject::Create("Half");
                         throw std::runtime_error("scenes/Broken.json:3:7: not valid JSON");
                     }});
    EXPECT_EQ(engine.SceneLoadFailures(), 0);
    engine.LoadScene("Broken");
    engine.Frame(ShortFrame);
    EXPECT_EQ(engine.SceneLoadFailures(), 1);
    EXPECT_EQ(engine.LastSceneLoadError(), "Scene 'Broken' failed to load: scenes/Broken.json:3:7: not valid JSON");
    EXPECT_EQ(log.Count(LogKind::Error), 1);
    // The failed scene still becomes the active one; there is no return to Menu.
    EXPECT_EQ(engine.ActiveScene().name, "Broken");
    engine.LoadScene("Level");
    engine.Frame(ShortFrame);
    EXPECT_EQ(engine.SceneLoadFailures(), 1);  // a good load after it does not clear the record
}

// Under is active itself but hidden through its parent, so it counts as inactive. A disabled
// component on an active object is found either way. Going awaits the end of the frame and is
// already missing from both lists.
TEST_F(SceneWorld, FindObjectsOfTypeIncludesInactiveOnesOnlyWhenAsked) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Probe>();
    hidden->SetActive(false);
    GameObject* under = GameObject::Create("Under", hidden->GetTransform());
    under->AddComponent<Probe>();
    auto* disabled = GameObject::Create("Disabled")->AddComponent<Probe>();
    disabled->SetEnabled(false);
    GameObject* going = GameObject::Create("Going");
    going->AddComponent<Probe>();
    Object::Destroy(going);

    // Sorted, so the comparisons do not depend on the order in which the engine returns the
    // components.
    auto names = [](const std::vector<Probe*>& probes) {
        std::vector<std::string> out;
        for (auto* p : probes) out.push_back(p->GetGameObject()->GetName());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_THAT(names(engine.FindObjectsOfType<Probe>()), ElementsAre("Disabled", "MenuRoot"));
    EXPECT_THAT(names(engine.FindObjectsOfType<Probe>(true)), ElementsAre("Disabled", "Hidden", "MenuRoot", "Under"));
    EXPECT_EQ(engine.Find("Hidden"), nullptr) << "Find sees active objects only";
}
