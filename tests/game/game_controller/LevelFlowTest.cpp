// Level flow on scenes built in code: which scene a level loads, what is saved when,
// the order of the level events and the fades around reloads.
#include <set>

#include "GameControllerFixture.h"
#include "engine/core/StateDump.h"
#include "engine/platform/AnalyticsFileSink.h"
#include "engine/platform/AnalyticsSink.h"
#include "game/game_controller/DarkPanelStandIn.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/LevelManager.h"
#include "game/game_controller/SDKResultSender.h"

using namespace gctest;
using game::LevelController;
using game::LevelManager;

namespace {

/// Records the analytics events as they are sent, into a shared journal of happenings.
class JournalSink : public ef::AnalyticsSink {
public:
    // Keeps a reference, so the journal must outlive the sink; LevelFlow::TearDown swaps the sink
    // out while the journal still exists.
    explicit JournalSink(std::vector<std::string>& journal) : _journal(journal) {}
    bool Send(const std::vector<ef::AnalyticsEvent>& events, std::string&) override {
        for (const auto& e : events) {
            std::string line = "report " + e.name;
            // Only the "result" parameter goes into the line, so a win reads "report level_finish
            // win". It has to hold a string, or std::get throws.
            for (const auto& [key, value] : e.parameters)
                if (key == "result") line += " " + std::get<std::string>(value);
            _journal.push_back(line);
        }
        return true;
    }

private:
    std::vector<std::string>& _journal;
};

// Sent reports and raised level events go into one `journal`, so a test can check their order
// against each other and not just that both happened.
class LevelFlow : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        ef::AnalyticsClient::Instance().SetSink(std::make_unique<JournalSink>(journal));
    }
    void TearDown() override {
        GameControllerTest::TearDown();
        // The analytics client outlives the test while JournalSink refers to this fixture's
        // journal, so the file sink takes its place. Doing it after the base tear-down keeps the
        // journal sink in place while the engine shuts down.
        ef::AnalyticsClient::Instance().SetSink(std::make_unique<ef::AnalyticsFileSink>());
    }

    /// `count` scenes; each level scene holds a LevelController and a dark panel.
    void AddScenes(int count, float fade = 0.5f) {
        // Scene 0 stands for the start-up scene and stays empty. The builder runs on each load,
        // long after this loop, so it copies `i` and `fade`; `loads[i]` reaching 2 is how tests
        // recognise a reload.
        for (int i = 0; i < count; ++i)
            engine->AddScene({"Scene" + std::to_string(i), "", [this, i, fade](ef::Engine&) {
                                  if (i == 0) return;
                                  auto* go = ef::GameObject::Create("Level " + std::to_string(i));
                                  go->AddComponent<LevelController>();
                                  go->AddComponent<game::DarkPanelStandIn>()->SetShowDuration(fade);
                                  ++loads[i];
                              }});
    }
    /// The survivors of the start-up scene: level manager and analytics sender.
    LevelManager* AddManager(int targetLevel) {
        // Tests that want a level without a manager and without reports leave this call out.
        auto* go = ef::GameObject::Create("Game");
        auto* manager = go->AddComponent<LevelManager>();
        manager->SetTargetLevel(targetLevel);
        go->AddComponent<game::SDKResultSender>();
        return manager;
    }
    // Listens to this one controller. After a reload the scene has a new controller, whose events
    // do not reach the journal unless it is subscribed too.
    void Subscribe(LevelController* level) {
        level->GameViewShown().Subscribe({[this] { journal.push_back("GameViewShown"); }});
        level->LevelStarted().Subscribe({[this] { journal.push_back("LevelStarted"); }});
        level->LevelFinish().Subscribe({[this] { journal.push_back("LevelFinish"); }});
        level->LevelWin().Subscribe({[this] { journal.push_back("LevelWin"); }});
        level->LevelFailed().Subscribe({[this] { journal.push_back("LevelFailed"); }});
        level->LevelRestarted().Subscribe({[this] { journal.push_back("LevelRestarted"); }});
    }
    int ActiveScene() const { return engine->ActiveScene().buildIndex; }

    std::vector<std::string> journal;
    std::map<int, int> loads;
};

TEST_F(LevelFlow, LevelsPastTheLastSceneRepeatASeededPickFromTheTail) {
    AddScenes(12);
    LevelManager* manager = AddManager(5);
    manager->LoadLevel(11);
    Frames(1);
    EXPECT_EQ(ActiveScene(), 11);

    manager->LoadLevel(12);
    Frames(1);
    // Twelve scenes have indexes 0 to 11, so level 11 is the last with a scene of its own and
    // level 12 the first to be picked, from the target 5 up to 11.
    const int picked = ActiveScene();
    EXPECT_GE(picked, 5);
    EXPECT_LE(picked, 11);
    ef::Random::InitState(777);  // whatever the generator did meanwhile
    manager->LoadLevel(12);
    Frames(1);
    EXPECT_EQ(ActiveScene(), picked);
    // The level number goes on counting past the scenes: it is 12 here while the scene index is at
    // most 11.
    EXPECT_EQ(manager->LevelNum(), 12);

    // Every later level stays in the tail and the tail is really drawn from.
    std::set<int> seen;
    for (int level = 12; level < 80; ++level) {
        int scene = manager->SceneForLevel(level);
        EXPECT_GE(scene, 5);
        EXPECT_LE(scene, 11);
        EXPECT_EQ(manager->SceneForLevel(level), scene);
        seen.insert(scene);
    }
    // Scenes 5 to 11 are seven, and the 68 levels from 12 to 79 must reach each of them.
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(LevelFlow, TargetOutsideTheLevelScenesNeverLoadsTheStartUpScene) {
    AddScenes(4);
    LevelManager* manager = AddManager(0);
    // A target of 0 would let scene 0 into the draw, so the lower end has to be raised to 1.
    for (int level = 4; level < 30; ++level) EXPECT_GE(manager->SceneForLevel(level), 1);
    manager->SetTargetLevel(9);
    // Target 9 lies past the last scene, 3, which leaves that scene as the one possible pick.
    EXPECT_EQ(manager->SceneForLevel(5), 3);
    EXPECT_GE(Logged(ef::LogKind::Warning, "_targetLevel"), 1);
}

TEST_F(LevelFlow, LoadLevelSavesTheLevelBeforeTheSceneChanges) {
    AddScenes(4);
    // Makes scene 1 active first, so that the check after LoadLevel can tell a delayed change from
    // an immediate one.
    engine->LoadSceneImmediate(1);
    LevelManager* manager = AddManager(1);
    manager->LoadLevel(3);
    EXPECT_EQ(ActiveScene(), 1) << "the scene is replaced at the next frame";
    // Read before the next frame: the file already names level 3 while scene 1 is still active, so
    // a run that ends in between does not lose the step.
    auto saved = nlohmann::json::parse(ReadFile(ProgressPath()));
    EXPECT_EQ(saved["LastLevel"], 3);
    Frames(1);
    EXPECT_EQ(ActiveScene(), 3);

    manager->LoadLevel(0);  // never the start-up scene
    Frames(1);
    EXPECT_EQ(ActiveScene(), 1);
    // The request for level 0 is raised to 1 in the level number as well as in the scene.
    EXPECT_EQ(manager->LevelNum(), 1);
}

TEST_F(LevelFlow, WinningReportsThenRaisesFinishThenWin) {
    AddScenes(3);
    AddManager(1)->LoadLevel(1);
    Frames(1);
    LevelController* level = LevelController::Instance();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->LevelIsStarted() || level->LevelIsFinished() || level->LevelIsWin() || level->LevelIsLoose());
    Subscribe(level);

    level->StartGameView();
    level->StartLevel();
    level->WinLevel();
    // Within each step the report comes before the event, and LevelFinish before the event that
    // tells the outcome. Showing the game view sends no report.
    EXPECT_EQ(journal, (std::vector<std::string>{"GameViewShown", "report level_start", "LevelStarted",
                                                 "report level_finish win", "LevelFinish", "LevelWin"}));
    EXPECT_TRUE(level->LevelIsStarted() && level->LevelIsFinished() && level->LevelIsWin());
    EXPECT_FALSE(level->LevelIsLoose());
    EXPECT_EQ(ef::StateDump::Collect()["level"],
              (nlohmann::json{{"started", true}, {"finished", true}, {"win", true}, {"lose", false}}));

    journal.clear();
    level->DefeetLevel();  // the flags are not tested: a second ending is raised too
    EXPECT_EQ(journal, (std::vector<std::string>{"report level_finish lose", "LevelFinish", "LevelFailed"}));
    // A second ending adds its own flag and does not clear the first, so code that reads these
    // flags cannot take win and lose as exclusive.
    EXPECT_TRUE(level->LevelIsWin() && level->LevelIsLoose());
}

TEST_F(LevelFlow, ALevelOnItsOwnSendsNoReports) {
    AddScenes(2);
    // Loaded without AddManager, so there is no SDKResultSender. The journal sink is still
    // installed, and a report sent anyway would show up in the journal.
    engine->LoadSceneImmediate(1);
    LevelController* level = LevelController::Instance();
    Subscribe(level);
    level->StartLevel();
    level->WinLevel();
    EXPECT_EQ(journal, (std::vector<std::string>{"LevelStarted", "LevelFinish", "LevelWin"}));
}

TEST_F(LevelFlow, RestartFadesInRealTimeThenReportsAndReloads) {
    AddScenes(3, 0.5f);
    AddManager(1)->LoadLevel(2);
    Frames(1);
    LevelController* level = LevelController::Instance();
    Subscribe(level);
    ef::Time::SetTimeScale(0);  // paused: the fade's wait goes on in real time
    level->RestrtLevel();
    auto* panel = level->GetComponent<game::DarkPanelStandIn>();
    EXPECT_EQ(panel->ShownCount(), 1);
    // 0.4 s of the 0.5 s fade. The two frames further down bring it to 0.6 s, past the end.
    Frames(4, 0.1f);
    EXPECT_TRUE(journal.empty()) << "still fading";
    EXPECT_EQ(loads[2], 1);
    Frames(2, 0.1f);
    // Report and event both come before the reload, which takes one more frame. That is why the
    // old controller's subscribers still hear LevelRestarted.
    EXPECT_EQ(journal, (std::vector<std::string>{"report level_finish restart", "LevelRestarted"}));
    Frames(1);
    EXPECT_EQ(loads[2], 2);
    EXPECT_NE(LevelController::Instance(), nullptr);
    EXPECT_FALSE(LevelController::Instance()->LevelIsStarted()) << "a fresh controller after the reload";
    ef::Time::SetTimeScale(1);
}

TEST_F(LevelFlow, NextLevelWithoutManagerFadesTwiceAndReloadsTheScene) {
    AddScenes(3, 0.5f);
    engine->LoadSceneImmediate(2);
    LevelController* level = LevelController::Instance();
    auto* panel = level->GetComponent<game::DarkPanelStandIn>();
    int fadesAtRestart = 0;
    double restartedAt = 0;
    // Both values are taken inside the event, while the old scene and its panel still exist; after
    // the reload `panel` must not be used.
    level->LevelRestarted().Subscribe({[&] {
        fadesAtRestart = panel->ShownCount();
        restartedAt = ef::Time::UnscaledTimeSinceStart();
    }});
    const double start = ef::Time::UnscaledTimeSinceStart();
    level->NextLevel();
    Frames(15, 0.1f);
    EXPECT_EQ(fadesAtRestart, 2);
    // Two fades of 0.5 s one after the other make 1.0 s; the small tolerance absorbs rounding in
    // the summed frame times.
    EXPECT_GE(restartedAt - start, 1.0 - 1e-6);
    EXPECT_EQ(ActiveScene(), 2);
    // One load at the start and one reload: without a manager there is no next level to go to, so
    // scene 2 comes back.
    EXPECT_EQ(loads[2], 2);
}

TEST_F(LevelFlow, NextAndPastLevelMoveThroughTheManager) {
    AddScenes(5, 0.2f);
    LevelManager* manager = AddManager(1);
    manager->LoadLevel(2);
    Frames(1);
    LevelController::Instance()->NextLevel();
    // Half a second covers the 0.2 s fades and the frame that swaps the scene.
    Frames(5, 0.1f);
    EXPECT_EQ(ActiveScene(), 3);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(ProgressPath()))["LastLevel"], 3);
    LevelController::Instance()->PastLevel();
    Frames(5, 0.1f);
    EXPECT_EQ(ActiveScene(), 2);
    EXPECT_EQ(manager->LevelNum(), 2);
}

TEST_F(LevelFlow, OperationsAreCallableByName) {
    AddScenes(2);
    engine->LoadSceneImmediate(1);
    LevelController* level = LevelController::Instance();
    Subscribe(level);
    // The names are plain strings, so renaming a method would still compile and break its callers
    // at run time. The journal shows that each call ran and was not merely found.
    for (const char* name : {"StartGameView", "StartLevel", "WinLevel"}) EXPECT_TRUE(level->CallMethod(name)) << name;
    EXPECT_EQ(journal, (std::vector<std::string>{"GameViewShown", "LevelStarted", "LevelFinish", "LevelWin"}));
}

}  // namespace
